/*
 * Gives a switch control over a platform's stop flag. Awake takes over from the platform's own
 * delayed start and sets the first state; each hit then flips the switch's isStop and copies it
 * across.
 */
#include "game/world/PlatformControllerSwitcher.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/world/PlatformControllerNEW.hpp"

namespace game {

DUSK_COMPONENT(PlatformControllerSwitcher);

void PlatformControllerSwitcher::Describe(engine::TypeBuilder& b) {
    b.field("sound", &PlatformControllerSwitcher::sound)
        .field("targetControl", &PlatformControllerSwitcher::targetControl)
        .field("isStop", &PlatformControllerSwitcher::isStop)
        .field("anim", &PlatformControllerSwitcher::anim);
}

void PlatformControllerSwitcher::Awake() {
    PlatformControllerNEW* platform = targetControl.get();
    if (!platform) {
        engine::Log::error("PlatformControllerSwitcher on \"" + sceneObject().name + "\" has no targetControl; it does nothing");
        setEnabled(false);
        return;
    }
    // With this set, the platform's Play returns without clearing isStop.
    platform->isManualControl = true;
    platform->isStop = isStop;
}

void PlatformControllerSwitcher::TakeDamage(int, engine::Vec2, engine::SceneObject*, engine::Vec3) {
    PlatformControllerNEW* platform = targetControl.get();
    // Hits come in as direct calls, which reach a disabled component too.
    if (!enabled() || !platform) return;
    isStop = !isStop;
    // Overwrites whatever the stop broadcast has set on the platform in the meantime.
    platform->isStop = isStop;
    if (engine::Animator* animator = anim.get()) animator->SetBool("open", !isStop);
    SoundManager::PlaySfx(sound);
}

}  // namespace game
