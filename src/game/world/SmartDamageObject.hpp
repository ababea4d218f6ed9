#pragma once
// A breakable object: hits wear down its health; at zero it breaks and is removed.
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/core/ICanTakeDamage.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class SmartDamageObject : public engine::Component, public ICanTakeDamage {
public:
    bool canBeHit = true;
    engine::Ref<engine::SceneObject> HurtEffect;
    engine::Ref<engine::SceneObject> DestroyEffect;
    float health = 50;
    float currentHealth = 0;
    engine::AudioClipRef hurtSound, deadSound;
    bool isDead = false;

    void Start() override { currentHealth = health; }
    void Reserve() override;
    static void Describe(engine::TypeBuilder& b);
    void TakeDamage(int damage, engine::Vec2 force, engine::SceneObject* instigator, engine::Vec3 hitPoint) override;
};

}  // namespace game
