/*
 * Builds a controller from its JSON document and checks it, so that playback can work with plain
 * indices. Each name is resolved to a position in a vector while reading, which fixes the order:
 * parameters and clips come before the states that name clips, and transitions come last because
 * they name states and parameters. The code after each ctx.fail relies on that call not returning.
 * Once built, the controller serves Animator with its lists and with holds(), the test of one
 * condition.
 */
#include "engine/anim/AnimatorController.hpp"

#include "engine/content/AssetFileContext.hpp"
#include "engine/core/Log.hpp"

namespace engine {
namespace {

constexpr std::string_view kAny = "any";

}  // namespace

// The pointer is used as a C string, so the names in the table must end in a null character, as
// string literals do.
const char* toString(AnimatorParameterType type) {
    for (const auto& [name, value] : EnumNames<AnimatorParameterType>::names())
        if (value == type) return name.data();
    return "?";
}

bool AnimatorCondition::holds(double value) const {
    switch (test) {
        case Test::IsTrue:
        case Test::Trigger: return value != 0;
        case Test::IsFalse: return value == 0;
        case Test::Greater: return value > threshold;
        case Test::Less: return value < threshold;
        // Exact comparison is fine here: readCondition() allows equals and notEquals only for Int
        // parameters, whose values a double holds exactly.
        case Test::Equals: return value == threshold;
        case Test::NotEquals: return value != threshold;
    }
    return false;
}

AnimatorController AnimatorController::read(const nlohmann::json& document, std::string name, AssetFileContext& ctx) {
    AnimatorController c;
    c.name_ = std::move(name);
    ctx.expectObject(document, {"parameters", "clips", "states", "defaultState", "transitions"});

    // Optional, but without it any condition fails for naming an unknown parameter.
    if (auto p = document.find("parameters"); p != document.end()) ctx.at("parameters", [&] { c.readParameters(*p, ctx); });

    auto clips = document.find("clips");
    if (clips == document.end()) ctx.fail("missing \"clips\"");
    ctx.at("clips", [&] {
        ctx.expectObject(*clips);
        // The JSON library keeps object keys sorted, so indices follow the names and not the file:
        // of "run" and "idle", "idle" gets 0.
        for (const auto& item : clips->items()) {
            const std::string& clipName = item.key();
            const auto& clip = item.value();
            ctx.at(clipName, [&] {
                // The size before push_back is the index the clip is about to get; parameters and
                // states are numbered the same way.
                c.clipIndex_.emplace(clipName, static_cast<int>(c.clips_.size()));
                c.clips_.push_back(AnimationClip::read(clip, clipName, ctx));
            });
        }
    });

    auto states = document.find("states");
    if (states == document.end()) ctx.fail("missing \"states\"");
    ctx.at("states", [&] { c.readStates(*states, ctx); });

    std::string initial;
    ctx.required(document, "defaultState", initial);
    // state() gives a negative index for an unknown name, which must not reach Animator as the
    // state to start in.
    c.defaultState_ = c.state(initial);
    if (c.defaultState_ < 0) ctx.at("defaultState", [&] { ctx.fail("no state \"" + initial + "\""); });

    if (auto list = document.find("transitions"); list != document.end()) {
        ctx.at("transitions", [&] {
            ctx.expectArray(*list);
            for (size_t i = 0; i < list->size(); ++i)
                ctx.at(std::to_string(i), [&] {
                    // Array order is kept in these lists, and it matters: nextTransition() gives
                    // equal waits to the earlier entry.
                    AnimatorTransition t = c.readTransition((*list)[i], ctx);
                    int index = static_cast<int>(c.transitions_.size());
                    if (t.from == AnimatorTransition::kAnyState) c.anyState_.push_back(index);
                    else c.states_[t.from].transitions.push_back(index);
                    // Moved in last, because t.from is still needed to file the index above.
                    c.transitions_.push_back(std::move(t));
                });
        });
    }
    return c;
}

void AnimatorController::readParameters(const nlohmann::json& v, AssetFileContext& ctx) {
    ctx.expectObject(v);
    for (const auto& item : v.items()) {
        const std::string& paramName = item.key();
        const nlohmann::json& entry = item.value();
        ctx.at(paramName, [&] {
            AnimatorParameter p;
            p.name = paramName;
            // The short form, a bare type name, leaves the default value as AnimatorParameter sets
            // it.
            if (entry.is_string()) {
                FieldCodec<AnimatorParameterType>::read(entry, p.type, ctx);
            } else {
                ctx.expectObject(entry, {"type", "default"});
                // The type has to be known before the default, since it decides how the default is
                // read.
                ctx.required(entry, "type", p.type);
                if (auto d = entry.find("default"); d != entry.end())
                    ctx.at("default", [&] {
                        if (p.type == AnimatorParameterType::Float) {
                            float f = 0;
                            FieldCodec<float>::read(*d, f, ctx);
                            p.defaultValue = f;
                        } else if (p.type == AnimatorParameterType::Int) {
                            int i = 0;
                            FieldCodec<int>::read(*d, i, ctx);
                            p.defaultValue = i;
                        } else {
                            // Triggers come here along with bools, so a trigger whose default is
                            // true starts out raised.
                            bool b = false;
                            FieldCodec<bool>::read(*d, b, ctx);
                            p.defaultValue = b ? 1 : 0;
                        }
                    });
            }
            parameterIndex_.emplace(paramName, static_cast<int>(parameters_.size()));
            parameters_.push_back(std::move(p));
        });
    }
}

void AnimatorController::readStates(const nlohmann::json& v, AssetFileContext& ctx) {
    ctx.expectObject(v);
    if (v.empty()) ctx.fail("a controller needs at least one state");
    for (const auto& item : v.items()) {
        const std::string& stateName = item.key();
        const nlohmann::json& entry = item.value();
        ctx.at(stateName, [&] {
            // A state of this name could never be the source of a transition, as readTransition()
            // takes the word for every state.
            if (stateName == kAny) ctx.fail("\"any\" is reserved for transitions from any state");
            ctx.expectObject(entry, {"clip", "speed"});
            AnimatorState s;
            s.name = stateName;
            std::string clipName;
            ctx.required(entry, "clip", clipName);
            // Searches the clips read so far, so read() must have finished them.
            s.clip = clip(clipName);
            if (s.clip < 0) ctx.at("clip", [&] { ctx.fail("no clip \"" + clipName + "\" in \"clips\""); });
            float speed = 1;
            // Zero is allowed: the state holds its position, and an exitTime still ahead of it is
            // never reached.
            if (ctx.optional(entry, "speed", speed) && speed < 0) ctx.at("speed", [&] { ctx.fail("must not be negative"); });
            s.speed = speed;
            stateIndex_.emplace(stateName, static_cast<int>(states_.size()));
            states_.push_back(std::move(s));
        });
    }
}

AnimatorTransition AnimatorController::readTransition(const nlohmann::json& v, AssetFileContext& ctx) const {
    ctx.expectObject(v, {"from", "to", "conditions", "exitTime", "reset"});
    AnimatorTransition t;
    std::string from, to;
    ctx.required(v, "from", from);
    // For "any", t.from keeps its initial value, which has to be kAnyState for the checks below
    // and the sorting in read() to work.
    if (from != kAny) {
        t.from = state(from);
        if (t.from < 0) ctx.at("from", [&] { ctx.fail("no state \"" + from + "\""); });
    }
    ctx.required(v, "to", to);
    t.to = state(to);
    if (t.to < 0) ctx.at("to", [&] { ctx.fail("no state \"" + to + "\""); });
    ctx.optional(v, "reset", t.reset);

    if (auto conditions = v.find("conditions"); conditions != v.end())
        ctx.at("conditions", [&] {
            ctx.expectArray(*conditions);
            for (size_t i = 0; i < conditions->size(); ++i)
                ctx.at(std::to_string(i), [&] { t.conditions.push_back(readCondition((*conditions)[i], ctx)); });
        });

    float exitTime = 0;
    if (ctx.optional(v, "exitTime", exitTime)) {
        ctx.at("exitTime", [&] {
            if (exitTime < 0) ctx.fail("must not be negative");
            // A clip that doesn't loop stops at its length, so 1 can still be reached, but 1.5 on
            // a clip of 0.4 seconds would need 0.6. The check is left out for transitions from any
            // state, which have no single clip to measure against.
            if (t.from != AnimatorTransition::kAnyState && exitTime > 1 && !clips_[states_[t.from].clip].loop())
                ctx.fail("beyond the end of a clip that does not loop, so never reached");
        });
        t.exitTime = exitTime;
    }
    // Without either the transition would fire on every frame; from any state it would lock the machine.
    if (t.conditions.empty() && !t.exitTime) ctx.fail("a transition needs \"conditions\" or an \"exitTime\"");
    if (t.conditions.empty() && t.from == AnimatorTransition::kAnyState)
        ctx.fail("a transition from any state needs \"conditions\"");
    return t;
}

// Finds which test key is present, then lets the parameter's type decide whether that test is
// allowed and how its value is read.
AnimatorCondition AnimatorController::readCondition(const nlohmann::json& v, AssetFileContext& ctx) const {
    using Test = AnimatorCondition::Test;
    ctx.expectObject(v, {"param", "is", "greater", "less", "equals", "notEquals"});
    AnimatorCondition c;
    std::string paramName;
    ctx.required(v, "param", paramName);
    c.parameter = parameter(paramName);
    if (c.parameter < 0) ctx.at("param", [&] { ctx.fail("no parameter \"" + paramName + "\" in \"parameters\""); });
    const AnimatorParameterType type = parameters_[c.parameter].type;

    const std::pair<const char*, Test> tests[] = {
        {"is", Test::IsTrue}, {"greater", Test::Greater}, {"less", Test::Less},
        {"equals", Test::Equals}, {"notEquals", Test::NotEquals}};
    // Tells a condition without a test from one whose test equals the initial c.test, and later
    // serves as the key for reading the threshold.
    const char* given = nullptr;
    for (const auto& [key, test] : tests) {
        if (!v.contains(key)) continue;
        // A range such as above 2 and below 5 is written as two conditions on the same parameter,
        // since all conditions of a transition must hold.
        if (given) ctx.fail(std::string("one test per condition (both \"") + given + "\" and \"" + key + "\")");
        given = key;
        c.test = test;
    }
    auto wrongFor = [&](const char* expected) {
        ctx.fail(std::string("a ") + toString(type) + " parameter needs " + expected);
    };
    switch (type) {
        case AnimatorParameterType::Trigger:
            if (given) wrongFor("no test (the trigger alone)");
            c.test = Test::Trigger;
            break;
        case AnimatorParameterType::Bool: {
            if (c.test != Test::IsTrue || !given) wrongFor("\"is\": true or false");
            bool is = true;
            // The loop above could only record that "is" was present; its value now chooses
            // between the two tests, so "is": false gives IsFalse.
            ctx.required(v, "is", is);
            c.test = is ? Test::IsTrue : Test::IsFalse;
            break;
        }
        case AnimatorParameterType::Int: {
            // The initial test alone isn't enough to go by, so a missing key is refused before
            // given is used to read the threshold.
            if (!given || c.test == Test::IsTrue) wrongFor("\"greater\", \"less\", \"equals\" or \"notEquals\"");
            int threshold = 0;
            ctx.required(v, given, threshold);
            c.threshold = threshold;
            break;
        }
        case AnimatorParameterType::Float: {
            // Also catches a missing test, provided the initial c.test is neither Greater nor
            // Less. Equality is refused for floats.
            if (c.test != Test::Greater && c.test != Test::Less) wrongFor("\"greater\" or \"less\"");
            float threshold = 0;
            ctx.required(v, given, threshold);
            c.threshold = threshold;
            break;
        }
    }
    return c;
}

void AnimatorController::warnMissing(const std::string& what) const {
    // insert() reports true only the first time, so a wrong name used on every frame logs once.
    // The set belongs to the controller, which load() shares, so animators using the same one
    // share its warnings too. The text includes the parameter type, so one name asked for as two
    // types gives two warnings.
    if (warned_.insert(what).second) Log::warning("animator controller \"" + name_ + "\" has no " + what + "; ignored");
}

// Looks through every clip, including those that no state plays.
bool AnimatorController::callsOperation(std::string_view operation) const {
    for (const auto& clip : clips_)
        for (const auto& event : clip.events())
            if (event.operation == operation) return true;
    return false;
}

}  // namespace engine
