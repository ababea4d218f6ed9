#pragma once
// Clip timings read off an Animator, for code that waits for an animation to play out.
#include <string_view>

namespace engine {
class Animator;
}

namespace game {

struct AnimationHelper {
    // Seconds of the named clip; 0 without an animator or controller, or for an unknown clip.
    static float getAnimationLength(const engine::Animator* animator, std::string_view animName);
    // Seconds into the current state's clip: its length times the state's normalised time. The
    // state machines have one layer; `layer` is kept for callers that name it.
    static float getCurrentStateTime(const engine::Animator* animator, int layer);
};

}  // namespace game
