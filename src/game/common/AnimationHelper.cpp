/*
 * Reads clip lengths and playback position off an Animator, giving 0 when there is none.
 */
#include "game/common/AnimationHelper.hpp"

#include "engine/anim/Animator.hpp"

namespace game {

float AnimationHelper::getAnimationLength(const engine::Animator* animator, std::string_view animName) {
    if (!animator || !animator->controller || animator->controller->clip(animName) < 0) return 0;
    return animator->clipLength(animName);
}

float AnimationHelper::getCurrentStateTime(const engine::Animator* animator, int) {
    // A 2-second clip at normalised time 0.25 gives 0.5 seconds.
    return animator ? animator->currentClipLength() * animator->normalizedTime() : 0.0f;
}

}  // namespace game
