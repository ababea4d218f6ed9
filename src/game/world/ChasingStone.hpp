#pragma once
// A stone thrown at the character: it homes in while its radar is on, then flies straight on; any
// hit makes it burst. It deals no damage itself (its template carries what hurts).
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "game/core/ICanTakeDamage.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class Player;

class ChasingStone : public engine::Component, public ICanTakeDamage {
public:
    engine::Ref<Player> player;
    float speedMin = 2;
    float speedMax = 3;
    float speed = 0;
    engine::Vec2 direction;
    engine::Ref<engine::SceneObject> ExplosionFx;
    engine::AudioClipRef destroySound;
    bool isUseRadar = false;
    bool isChasingPlayer = true;

    void Start() override;
    void Update() override;
    void Reserve() override;
    static void Describe(engine::TypeBuilder& b);

    // Aims at the character offset by (XOffset, YOffset); called right after the stone is made.
    void Init(float YOffset, float XOffset, bool _isUseRadar);
    void TakeDamage(int damage, engine::Vec2 force, engine::SceneObject* instigator, engine::Vec3 hitPoint) override;
};

}  // namespace game
