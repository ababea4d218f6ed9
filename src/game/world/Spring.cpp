/*
 * Throws a character or a loose object upward when it is reported as standing on the spring, then
 * plays the push animation and the sound.
 */
#include "game/world/Spring.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/common/SimpleGravityObject.hpp"
#include "game/player/Player.hpp"

namespace game {

DUSK_COMPONENT(Spring);

void Spring::Describe(engine::TypeBuilder& b) {
    b.field("pushUp", &Spring::pushUp)
        .field("soundEffect", &Spring::soundEffect)
        .field("soundEffectVolume", &Spring::soundEffectVolume)
        .field("anim", &Spring::anim);
}

void Spring::Awake() {
    // An animator set in the level data wins; the object's own is only the fallback.
    if (!anim) anim = GetComponent<engine::Animator>();
}

void Spring::StandOnEvent(engine::SceneObject& instigator) {
    // It throws what stands on it, never the character somewhere else.
    if (Player* player = instigator.GetComponent<Player>()) {
        // Only the vertical part is replaced: at velocity (3, -8) with pushUp 12, the force passed
        // is (3, 12).
        player->SetForce({player->velocity.x, pushUp}, true);
    } else if (SimpleGravityObject* crate = instigator.GetComponent<SimpleGravityObject>()) {
        crate->AddForce({crate->velocity.x, pushUp});
    } else {
        return;
    }
    if (engine::Animator* animator = anim.get()) animator->SetTrigger("push");
    SoundManager::PlaySfx(soundEffect, soundEffectVolume);
}

}  // namespace game
