/*
 * Each accepted hit lowers currentHealth and places one effect from the clone stock, the hurt or
 * the destroy one depending on what is left. The final hit also removes the whole object.
 */
#include "game/common/CloneStock.hpp"
#include "game/world/SmartDamageObject.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/audio/SoundManager.hpp"

namespace game {

DUSK_COMPONENT(SmartDamageObject);

// What it clones in play is made with the level.
void SmartDamageObject::Reserve() {
    CloneStock& stock = CloneStock::of(engine());
    stock.want(HurtEffect, 1);
    stock.want(DestroyEffect, 1);
}

void SmartDamageObject::Describe(engine::TypeBuilder& b) {
    b.field("canBeHit", &SmartDamageObject::canBeHit)
        .field("HurtEffect", &SmartDamageObject::HurtEffect)
        .field("DestroyEffect", &SmartDamageObject::DestroyEffect)
        .field("health", &SmartDamageObject::health)
        .field("hurtSound", &SmartDamageObject::hurtSound)
        .field("deadSound", &SmartDamageObject::deadSound);
}

void SmartDamageObject::TakeDamage(int damage, engine::Vec2, engine::SceneObject*, engine::Vec3) {
    if (!enabled() || isDead || !canBeHit) return;
    // Not clamped at zero: health 50 under hits of 20 goes 30, 10, -10, and the third hit breaks
    // it.
    currentHealth -= static_cast<float>(damage);
    CloneStock::of(engine()).take(currentHealth > 0 ? HurtEffect : DestroyEffect, transform().position(),
                                  transform().rotation());
    if (currentHealth > 0) {
        SoundManager::PlaySfx(hurtSound);
        return;
    }
    // Set ahead of the removal, so a further hit arriving before the object is gone does nothing.
    isDead = true;
    SoundManager::PlaySfx(deadSound);
    engine().Destroy(&sceneObject());
}

}  // namespace game
