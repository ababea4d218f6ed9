#pragma once
// Plays an animator controller on its object: keeps the parameters, runs the state machine, shows
// each clip frame on the object's SpriteFrameTarget and fires clip events as named operations
// (engine SendMessage) on the object. Steps in LateUpdate by the scaled frame time, after every
// Update has set this frame's parameters; a disabled Animator holds its pose and state.
//
// Game code sets parameters by name; a name the controller lacks (or of another type) is ignored
// with one warning per controller and name:
//     if (auto* anim = GetComponent<Animator>()) { anim->SetBool("Grounded", grounded); anim->SetTrigger("Jump"); }
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorControllerRef.hpp"
#include "engine/anim/SpriteFrameTarget.hpp"
#include "engine/core/Component.hpp"

namespace engine {

class TypeBuilder;

class Animator : public Component {
public:
    AnimatorControllerRef controller;
    float speed = 1;  // multiplies every state's speed; below 0 acts as 0

    void LateUpdate() override;
    static void Describe(TypeBuilder& b);

    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    // The parameter's value; false / 0 when the controller has no such parameter.
    bool GetBool(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;

    // Jumps to a state from its start ("Play" operation); an unknown name logs an error and changes
    // nothing. By value: operations hand their argument over as a temporary.
    void Play(std::string state);
    // Advances the state machine by `seconds` of animator time (LateUpdate does this each frame).
    void step(float seconds);

    // Empty without a controller.
    const std::string& currentStateName() const;
    // Time in the current state over its clip's length: 0.5 halfway through the first pass; keeps
    // counting on looping clips (2.25 a quarter into the third), stays at 1 at the end of others.
    float normalizedTime() const;
    // Length in seconds of a clip of the controller, 0 (and a warning) for an unknown clip.
    float clipLength(std::string_view clip) const;
    // Length in seconds of the current state's clip; 0 without a controller.
    float currentClipLength() const;
    // The frame the current state shows now; empty when its clip has no frames.
    SpriteRef currentSprite() const;

private:
    // Live playback state; a copy (a clone) starts afresh at the controller's default state.
    struct Playback {
        Playback() = default;
        Playback(const Playback&) {}
        Playback& operator=(const Playback&) { return *this; }
        AnimatorControllerRef bound;
        std::vector<double> values;  // by parameter index; bools and triggers as 0 / 1
        int state = 0;
        double time = 0;         // clip seconds since the state was entered
        bool entered = false;    // events at the state's time 0 are still due
        int shownClip = -1, shownFrame = -1;
        unsigned changes = 0;    // counts state changes, so an event that changes state ends the step
        Ref<SpriteFrameTarget> target;
    };

    // The playback, bound to the current controller (rebinding resets it); null without a controller.
    Playback* live() const;
    int parameterFor(std::string_view name, AnimatorParameterType type) const;
    void enter(Playback& p, int state) const;
    // The transition to take within `budget` animator seconds, with the wait before it; -1 for none.
    int nextTransition(Playback& p, double budget, double& wait) const;
    bool conditionsHold(const Playback& p, const AnimatorTransition& t) const;
    void consumeTriggers(Playback& p, const AnimatorTransition& t) const;
    // Moves state time by `clipSeconds`, firing crossed events; false when an event ended the step.
    bool advance(Playback& p, double clipSeconds);
    void showFrame(Playback& p);

    mutable Playback playback_;
};

}  // namespace engine
