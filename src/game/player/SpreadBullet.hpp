#pragma once
// Emitters that fire where they stand when activated (place and configure an inactive clone, then
// activate it), then switch themselves off. SpreadBullet: a ring of darts; TornadoBullet: a pair.
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

// A dart of `projectile` from the pool at the emitter, fired along `degrees` by the emitter.
void releaseDart(engine::Component& emitter, const engine::Ref<engine::SceneObject>& projectile, float degrees,
                 int damage, float speed);

class SpreadBullet : public engine::Component {
public:
    int numberBullet = 10;
    int damagePerBullet = 50;
    engine::Ref<engine::SceneObject> projectile;
    float bulletSpeed = 5;

    void OnEnable() override;
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game
