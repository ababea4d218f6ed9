#pragma once
// Fires one dart forward (and one back with TA_twoDirection) where it stands when activated.
#include "game/player/SpreadBullet.hpp"

namespace game {

class TornadoBullet : public engine::Component {
public:
    bool TA_twoDirection = true;
    int damagePerBullet = 50;
    engine::Ref<engine::SceneObject> projectile;
    float bulletSpeed = 5;
    engine::AudioClipRef sound;

    void OnEnable() override;
    void Init(bool _TA_twoDirection, int _damagePerBullet, float _bulletSpeed);
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game
