#pragma once
// A state machine read from assets/Animations/<Name>.json: parameters, clips, states and transitions.
// Shared, read-only, by every Animator that uses it; per-object state lives in the Animator.
//
//     "parameters": {"Grounded": "bool", "Speed": {"type": "float", "default": 0}, "Jump": "trigger"},
//     "clips": {"idle": {...}, "run": {...}},                     (see AnimationClip)
//     "states": {"Idle": {"clip": "idle"}, "Run": {"clip": "run", "speed": 1.5}},
//     "defaultState": "Idle",
//     "transitions": [
//       {"from": "Idle", "to": "Run", "conditions": [{"param": "Speed", "greater": 0.1}]},
//       {"from": "any", "to": "Hurt", "conditions": [{"param": "Hurt"}], "reset": true},
//       {"from": "Attack", "to": "Idle", "exitTime": 1}
//     ]
//
// Conditions: bool {"is": true|false}; int {"greater"|"less"|"equals"|"notEquals": n}; float
// {"greater"|"less": x}; trigger: the parameter alone (consumed when its transition is taken).
// "exitTime" is normalised state time (1 = one pass of the clip) the transition waits for.
// Transitions from "any" are tried before the current state's own, each list in file order. A
// transition into the state already playing restarts it only with "reset": true; otherwise it is
// skipped (its triggers are still consumed, so a repeated trigger does not replay the state later).
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.hpp"
#include "engine/core/FieldCodec.hpp"

namespace engine {

class AssetFileContext;

enum class AnimatorParameterType { Bool, Int, Float, Trigger };

// The content name ("bool", "int", "float", "trigger").
const char* toString(AnimatorParameterType type);

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    double defaultValue = 0;  // bools and triggers as 0 / 1
};

struct AnimatorCondition {
    enum class Test { IsTrue, IsFalse, Greater, Less, Equals, NotEquals, Trigger };
    int parameter = 0;
    Test test = Test::Trigger;
    double threshold = 0;
    bool holds(double value) const;
};

struct AnimatorTransition {
    int from = kAnyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    std::optional<double> exitTime;
    bool reset = false;
    static constexpr int kAnyState = -1;
};

struct AnimatorState {
    std::string name;
    int clip = 0;
    double speed = 1;
    std::vector<int> transitions;  // indices into transitions(), this state's own, in file order
};

class AnimatorController {
public:
    // `name` is the controller's content name ("Hero"), `ctx` names the file for errors.
    static AnimatorController read(const nlohmann::json& document, std::string name, AssetFileContext& ctx);

    const std::string& name() const { return name_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimationClip>& clips() const { return clips_; }
    // Whether an event of one of its clips calls `operation`.
    bool callsOperation(std::string_view operation) const;
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    const std::vector<int>& anyStateTransitions() const { return anyState_; }
    int defaultState() const { return defaultState_; }

    // Indices by name, or -1.
    int parameter(std::string_view name) const { return find(parameterIndex_, name); }
    int state(std::string_view name) const { return find(stateIndex_, name); }
    int clip(std::string_view name) const { return find(clipIndex_, name); }

    // Logs "<controller> has no <what>; ignored" once per controller and `what` (game code asking
    // for a parameter or clip the controller lacks, typically every frame).
    void warnMissing(const std::string& what) const;

private:
    using Index = std::map<std::string, int, std::less<>>;
    static int find(const Index& index, std::string_view name) {
        auto it = index.find(name);
        return it == index.end() ? -1 : it->second;
    }
    void readParameters(const nlohmann::json& v, AssetFileContext& ctx);
    void readStates(const nlohmann::json& v, AssetFileContext& ctx);
    AnimatorTransition readTransition(const nlohmann::json& v, AssetFileContext& ctx) const;
    AnimatorCondition readCondition(const nlohmann::json& v, AssetFileContext& ctx) const;

    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimationClip> clips_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    std::vector<int> anyState_;
    int defaultState_ = 0;
    Index parameterIndex_, stateIndex_, clipIndex_;
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace engine

DUSK_ENUM_NAMES(engine::AnimatorParameterType, {"bool", engine::AnimatorParameterType::Bool},
                {"int", engine::AnimatorParameterType::Int}, {"float", engine::AnimatorParameterType::Float},
                {"trigger", engine::AnimatorParameterType::Trigger});
