/*
 * Spends each frame's time on a state machine whose clips drive a sprite. step() asks
 * nextTransition() for the earliest transition within the time left, lets advance() move the clip
 * and fire its events up to that moment, enters the new state and repeats, then showFrame() hands
 * over the resulting sprite. Nearly everything shares playback_ and reaches it through live(),
 * which binds it to the current controller first. Parameters set by game code wait in its values
 * until the next step reads them.
 */
#include "engine/anim/Animator.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {
namespace {

// Transitions taken within one step at most; a chain that keeps firing (a content loop) resumes
// next frame instead of spinning.
constexpr int kMaxTransitionsPerStep = 8;

// currentStateName() returns a reference, so the empty name needs an object that outlives the
// call.
const std::string& noName() {
    static const std::string empty;
    return empty;
}

}  // namespace

DUSK_COMPONENT(Animator);

void Animator::Describe(TypeBuilder& b) {
    b.field("controller", &Animator::controller).field("speed", &Animator::speed).op("Play", &Animator::Play);
}

void Animator::LateUpdate() { step(engine().time.deltaTime); }

// Compares the controller on every access, so assigning the field is enough to swap it: the next
// call rebuilds the values in parameter order and enters the default state. Const getters can do
// this because playback_ is mutable.
Animator::Playback* Animator::live() const {
    if (!controller) return nullptr;
    Playback& p = playback_;
    if (!(p.bound == controller)) {
        p.bound = controller;
        p.values.clear();
        for (const auto& parameter : controller->parameters()) p.values.push_back(parameter.defaultValue);
        // Forgetting the shown frame makes showFrame() draw even if the new controller's clip and
        // frame have the same indices as the old one's.
        p.shownClip = p.shownFrame = -1;
        enter(p, controller->defaultState());
    }
    return &p;
}

void Animator::enter(Playback& p, int state) const {
    p.state = state;
    p.time = 0;
    p.entered = true;
    // Entering the state that is already current counts as well, so an event that restarts its own
    // state still ends the step.
    ++p.changes;
}

void Animator::step(float seconds) {
    Playback* p = live();
    if (!p) return;
    // Held for the whole step: an event may swap the controller.
    const AnimatorControllerRef held = p->bound;
    const AnimatorController& c = *held.get();
    Ref<Animator> self(this);
    // Animator seconds, before the state's own speed. With 0.1 to spend and a transition due after
    // 0.04, a state of speed 2 advances 0.08 clip seconds and the next state gets the remaining
    // 0.06.
    double budget = static_cast<double>(std::max(0.0f, seconds)) * std::max(0.0f, speed);
    for (int taken = 0;; ++taken) {
        double wait = 0;
        // Once the limit is reached no transition is looked for, and the current state receives
        // the rest of the budget.
        int next = taken < kMaxTransitionsPerStep ? nextTransition(*p, budget, wait) : -1;
        double run = next >= 0 ? wait : budget;
        if (!advance(*p, run * c.states()[p->state].speed)) {
            // self is tested first because p lies inside this component. With another controller
            // bound, what the event set up is left for the next step.
            if (self && p->bound == held) showFrame(*p);
            return;
        }
        if (next < 0) break;
        budget -= run;
        const AnimatorTransition& t = c.transitions()[next];
        // Cleared before entering, so one SetTrigger can't carry the machine through two
        // transitions in the same step.
        consumeTriggers(*p, t);
        enter(*p, t.to);
    }
    showFrame(*p);
}

// Picks the transition with the shortest wait; on equal waits the first one considered wins, and
// those from any state are considered before the state's own.
int Animator::nextTransition(Playback& p, double budget, double& wait) const {
    const AnimatorController& c = *p.bound.get();
    const AnimatorState& s = c.states()[p.state];
    const double length = c.clips()[s.clip].length();
    int best = -1;
    double bestWait = 0;
    // True once a transition due at once is found: nothing can come earlier.
    auto consider = [&](int index) {
        const AnimatorTransition& t = c.transitions()[index];
        if (!conditionsHold(p, t)) return false;
        double w = 0;
        if (t.exitTime) {
            // For a clip of 0.5 seconds and exitTime 0.9, at is 0.45; from time 0.4 at speed 1 the
            // wait is 0.05. Time isn't wrapped on looping clips, so an exitTime of 2.5 means
            // halfway through the third pass, and once passed it stays met.
            double at = *t.exitTime * length;
            if (p.time < at) {
                // A state standing still never reaches the exit time, and its speed can't be a
                // divisor.
                if (s.speed <= 0) return false;
                w = (at - p.time) / s.speed;
                if (w > budget) return false;
            }
        }
        if (t.to == p.state && !t.reset) {
            // Already there: nothing to restart, but a trigger that asked for it is used up.
            if (w == 0) consumeTriggers(p, t);
            return false;
        }
        if (best < 0 || w < bestWait) {
            best = index;
            bestWait = w;
        }
        return w == 0;
    };
    bool due = false;
    // A transition due at once ends the search; one that must still wait competes with the state's
    // own below.
    for (int index : c.anyStateTransitions())
        if ((due = consider(index))) break;
    if (!due)
        for (int index : s.transitions)
            if (consider(index)) break;
    wait = bestWait;
    return best;
}

bool Animator::conditionsHold(const Playback& p, const AnimatorTransition& t) const {
    // An empty list holds, which lets a transition with only an exitTime through.
    for (const auto& condition : t.conditions)
        if (!condition.holds(p.values[condition.parameter])) return false;
    return true;
}

void Animator::consumeTriggers(Playback& p, const AnimatorTransition& t) const {
    // Bools and numbers keep their values; only triggers are used up.
    for (const auto& condition : t.conditions)
        if (condition.test == AnimatorCondition::Test::Trigger) p.values[condition.parameter] = 0;
}

bool Animator::advance(Playback& p, double clipSeconds) {
    // Returns before entered is cleared, so events at time 0 stay due until the clip really moves.
    if (clipSeconds <= 0) return true;
    const AnimatorController& c = *p.bound.get();
    const AnimationClip& clip = c.clips()[c.states()[p.state].clip];
    const double from = p.time;
    const double to = clip.loop() ? from + clipSeconds : std::min(from + clipSeconds, clip.length());
    const bool includeStart = p.entered;
    p.entered = false;
    // Stored before any event fires: handlers see the new time, and a state entered by a handler
    // isn't overwritten afterwards.
    p.time = to;
    if (clip.events().empty()) return true;

    // An event may destroy or disable this animator, or change its state; what it did stands.
    Ref<Animator> self(this);
    const unsigned changes = p.changes;
    const bool wasLive = isActiveAndEnabled();
    bool carryOn = true;
    clip.eventsBetween(from, to, includeStart, [&](const AnimationEvent& e) {
        engine().SendMessage(sceneObject(), e.operation, e.argument);
        // self comes first, as p is gone with the component. An animator that was already inactive
        // when stepped isn't stopped for being inactive.
        carryOn = self && p.changes == changes && (!wasLive || isActiveAndEnabled());
        return carryOn;
    });
    return carryOn;
}

void Animator::showFrame(Playback& p) {
    const AnimatorController& c = *p.bound.get();
    const int clipIndex = c.states()[p.state].clip;
    const AnimationClip& clip = c.clips()[clipIndex];
    const int frame = clip.frameAt(p.time);
    // A clip without frames leaves the previous sprite standing, and an unchanged frame isn't sent
    // again.
    if (frame < 0 || (clipIndex == p.shownClip && frame == p.shownFrame)) return;
    p.shownClip = clipIndex;
    p.shownFrame = frame;
    // Looked up on the object only while the remembered reference is null.
    SpriteFrameTarget* target = p.target.get();
    if (!target) {
        target = sceneObject().GetComponent<SpriteFrameTarget>();
        p.target = target;
    }
    if (target) target->showSpriteFrame(clip.frames()[frame].sprite);
}

void Animator::Play(std::string state) {
    Playback* p = live();
    if (!p) return;
    int index = controller->state(state);
    if (index < 0) {
        Log::error("Animator on \"" + sceneObject().name + "\": controller \"" + controller->name() +
                   "\" has no state \"" + state + "\"");
        return;
    }
    // Restarts the state even when it is already playing; the sprite follows at the next step.
    enter(*p, index);
}

// Calls live() before anything else, so values has its full size when a setter writes to the
// returned index. A parameter of another type counts as missing: SetBool on an Int changes
// nothing.
int Animator::parameterFor(std::string_view name, AnimatorParameterType type) const {
    Playback* p = live();
    if (!p) return -1;
    int index = controller->parameter(name);
    if (index < 0 || controller->parameters()[index].type != type) {
        controller->warnMissing(std::string(toString(type)) + " parameter \"" + std::string(name) + "\"");
        return -1;
    }
    return index;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = parameterFor(name, AnimatorParameterType::Bool); i >= 0) playback_.values[i] = value ? 1 : 0;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = parameterFor(name, AnimatorParameterType::Int); i >= 0) playback_.values[i] = value;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int i = parameterFor(name, AnimatorParameterType::Float); i >= 0) playback_.values[i] = value;
}
void Animator::SetTrigger(std::string_view name) {
    // Stays raised until a transition testing it uses it up or ResetTrigger() clears it; raising
    // it twice counts once.
    if (int i = parameterFor(name, AnimatorParameterType::Trigger); i >= 0) playback_.values[i] = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = parameterFor(name, AnimatorParameterType::Trigger); i >= 0) playback_.values[i] = 0;
}
bool Animator::GetBool(std::string_view name) const {
    int i = parameterFor(name, AnimatorParameterType::Bool);
    return i >= 0 && playback_.values[i] != 0;
}
int Animator::GetInteger(std::string_view name) const {
    int i = parameterFor(name, AnimatorParameterType::Int);
    return i >= 0 ? static_cast<int>(playback_.values[i]) : 0;
}
float Animator::GetFloat(std::string_view name) const {
    int i = parameterFor(name, AnimatorParameterType::Float);
    return i >= 0 ? static_cast<float>(playback_.values[i]) : 0.0f;
}

const std::string& Animator::currentStateName() const {
    Playback* p = live();
    return p ? controller->states()[p->state].name : noName();
}

float Animator::normalizedTime() const {
    Playback* p = live();
    if (!p) return 0;
    return static_cast<float>(p->time / controller->clips()[controller->states()[p->state].clip].length());
}

// Asks the controller directly, so it doesn't bind or start playback.
float Animator::clipLength(std::string_view clip) const {
    if (!controller) return 0;
    int index = controller->clip(clip);
    if (index < 0) {
        controller->warnMissing("clip \"" + std::string(clip) + "\"");
        return 0;
    }
    return static_cast<float>(controller->clips()[index].length());
}

float Animator::currentClipLength() const {
    Playback* p = live();
    return p ? static_cast<float>(controller->clips()[controller->states()[p->state].clip].length()) : 0.0f;
}

// Worked out from the state and time rather than from the last frame shown, so after Play() it
// already answers for the new state.
SpriteRef Animator::currentSprite() const {
    Playback* p = live();
    if (!p) return {};
    const AnimationClip& clip = controller->clips()[controller->states()[p->state].clip];
    int frame = clip.frameAt(p->time);
    return frame < 0 ? SpriteRef{} : clip.frames()[frame].sprite;
}

}  // namespace engine
