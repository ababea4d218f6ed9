#pragma once
// Flips an animation bool for ever on a rhythm (a trap that opens and closes), with a sound for
// each change when the character is near. The loop starts when the object first shows and again
// each time it is enabled.
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class AutoSetBoolAnim : public engine::Component {
public:
    engine::Ref<engine::Animator> anim;  // its own when empty
    std::string boolName = "open";
    bool stateOnStart = true;
    float delayOnStart = 1;
    float rate = 2;
    engine::AudioClipRef soundOpen, soundClose;
    float playSoundPlayerInRange = 10;
    bool state = false;

    void OnEnable() override;
    static void Describe(engine::TypeBuilder& b);

private:
    engine::Routine FlipCo();
    engine::RoutineHandle loop_;
};

}  // namespace game
