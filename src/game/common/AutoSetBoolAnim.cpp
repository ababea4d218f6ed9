/*
 * A routine sets the Animator bool to stateOnStart, then flips it every rate seconds and plays the
 * matching sound if the player is close enough. OnEnable finds the Animator and restarts that
 * routine, keeping its handle in loop_.
 */
#include "game/common/AutoSetBoolAnim.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/Player.hpp"

namespace game {

DUSK_COMPONENT(AutoSetBoolAnim);

void AutoSetBoolAnim::Describe(engine::TypeBuilder& b) {
    b.field("anim", &AutoSetBoolAnim::anim)
        .field("boolName", &AutoSetBoolAnim::boolName)
        .field("stateOnStart", &AutoSetBoolAnim::stateOnStart)
        .field("delayOnStart", &AutoSetBoolAnim::delayOnStart)
        .field("rate", &AutoSetBoolAnim::rate)
        .field("soundOpen", &AutoSetBoolAnim::soundOpen)
        .field("soundClose", &AutoSetBoolAnim::soundClose)
        .field("playSoundPlayerInRange", &AutoSetBoolAnim::playSoundPlayerInRange);
}

// A deactivation ended the loop; a plain disable did not, so the old one is stopped first.
void AutoSetBoolAnim::OnEnable() {
    if (!anim) anim = GetComponent<engine::Animator>();
    StopRoutine(loop_);
    loop_ = StartRoutine(FlipCo());
}

engine::Routine AutoSetBoolAnim::FlipCo() {
    // Each run begins from stateOnStart, whatever state the last one stopped in.
    state = stateOnStart;
    if (engine::Animator* a = anim.get()) a->SetBool(boolName, state);
    co_await engine::WaitSeconds{delayOnStart};
    for (;;) {
        // This wait comes on top of delayOnStart, so with the defaults the first flip is after 3
        // seconds and later ones are 2 seconds apart.
        co_await engine::WaitSeconds{rate};
        state = !state;
        if (engine::Animator* a = anim.get()) a->SetBool(boolName, state);
        const GameManager* game = GameManager::Instance.get();
        const Player* player = game ? game->Player() : nullptr;
        // Distance ignores depth, and a player at exactly the range hears nothing. The bool has
        // already flipped, so range affects only the sound.
        if (player && engine::Vec2::distance(player->transform().position().xy(), transform().position().xy()) < playSoundPlayerInRange)
            SoundManager::PlaySfx(state ? soundOpen : soundClose);
    }
}

}  // namespace game
