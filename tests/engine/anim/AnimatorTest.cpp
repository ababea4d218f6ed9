/*
 * Drives an Animator through controllers written as JSON text and checks the state, playing
 * position, sprites and event calls that come out. The fixture puts a probe and an animator on one
 * object: the animator shows sprites on the probe and calls its ops, and the probe keeps both as
 * lists of strings. Most tests call step() with chosen seconds, so a long or zero frame needs no
 * engine loop; the late-update test runs whole engine frames instead. The `probe` pointer follows
 * the latest call of animated(), so expectations on it must come before the next animator is
 * built.
 */
#include "engine/anim/Animator.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "engine/anim/AnimTestAssets.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "support/EngineTest.hpp"

namespace engine {

// Stands in for the sprite renderer and for game components that animation events call.
class AnimProbe : public Component, public SpriteFrameTarget {
public:
    // Sprite names in the order they arrive. A sprite that stays up over several frames arrives
    // once, as the late-update test shows.
    std::vector<std::string> shown;
    // Step and Mark both append here, numbers as text, so one list gives the order of calls across
    // both.
    std::vector<std::string> marks;
    std::string stopWith;  // a mark that makes the handler jump to state "B"
    // Unlike stopWith this acts on any mark, whatever its text.
    bool destroyOnMark = false;

    void showSpriteFrame(const SpriteRef& sprite) override { shown.push_back(sprite.name()); }
    void Step(int n) { marks.push_back(std::to_string(n)); }
    // The mark is recorded before the handler acts on it, so the event that ends a step is still
    // in the list. Both actions run while the animator is inside step(), which is the re-entrant
    // case the tests are after.
    void Mark(std::string m) {
        marks.push_back(m);
        if (m == stopWith)
            if (auto* a = GetComponent<Animator>()) a->Play("B");
        if (destroyOnMark) engine().Destroy(&sceneObject());
    }
    // The names given here are the ones a clip event uses in its "op" field; without an entry the
    // JSON could not reach the method.
    static void Describe(TypeBuilder& b) { b.op("Step", &AnimProbe::Step).op("Mark", &AnimProbe::Mark); }
};
DUSK_COMPONENT(AnimProbe);

namespace {

using testsupport::AnimTestAssets;

// Idle <-> Run on Speed, Jump on a trigger and back on Grounded after the clip, Attack and back at
// its exit time, Hurt and Dead from any state.
constexpr const char* kWalker = R"({
  "parameters": {"Speed": "float", "Grounded": {"type": "bool", "default": true}, "Jump": "trigger",
                 "Attack": "trigger", "Hurt": "trigger", "Lives": {"type": "int", "default": 3}},
  "clips": {
    "idle": {"frames": "Walker/idle", "frameRate": 4, "loop": true},
    "run": {"frames": "Walker/run", "frameRate": 8, "loop": true},
    "jump": {"frames": ["Walker/idle/1"], "frameRate": 10},
    "attack": {"frames": [{"sprite": "Walker/run/0", "duration": 0.3}]},
    "hurt": {"frames": ["Walker/idle/0"], "frameRate": 5},
    "dead": {"length": 1}
  },
  "states": {"Idle": {"clip": "idle"}, "Run": {"clip": "run", "speed": 2}, "Jump": {"clip": "jump"},
             "Attack": {"clip": "attack"}, "Hurt": {"clip": "hurt"}, "Dead": {"clip": "dead"}},
  "defaultState": "Idle",
  "transitions": [
    {"from": "any", "to": "Dead", "conditions": [{"param": "Lives", "equals": 0}]},
    {"from": "any", "to": "Hurt", "conditions": [{"param": "Hurt"}], "reset": true},
    {"from": "Idle", "to": "Run", "conditions": [{"param": "Speed", "greater": 0.1}]},
    {"from": "Run", "to": "Idle", "conditions": [{"param": "Speed", "less": 0.1}]},
    {"from": "Idle", "to": "Jump", "conditions": [{"param": "Jump"}]},
    {"from": "Run", "to": "Jump", "conditions": [{"param": "Jump"}]},
    {"from": "Jump", "to": "Idle", "conditions": [{"param": "Grounded", "is": true}], "exitTime": 1},
    {"from": "Idle", "to": "Attack", "conditions": [{"param": "Attack"}]},
    {"from": "Attack", "to": "Idle", "exitTime": 1},
    {"from": "Hurt", "to": "Idle", "exitTime": 1}
  ]
})";

class AnimatorTest : public testsupport::EngineTest {
protected:
    // Builds an object with its own probe and animator and points `probe` at the new one. The
    // object owns both components; the returned reference and `probe` are borrowed. The controller
    // is set after the component is added, so the animator exists for a moment without one.
    Animator& animated(const char* controllerText) {
        SceneObject& o = object("animated");
        probe = o.AddComponent<AnimProbe>();
        Animator* a = o.AddComponent<Animator>();
        a->controller = AnimTestAssets::controller(controllerText);
        return *a;
    }
    // Runs a script: "Speed=1" sets a parameter (by its type), "Jump!" sets a trigger, "~Jump"
    // resets it, "run 0.3" steps the animator by that many seconds; commands separated by ';'.
    static void play(Animator& a, const std::string& script) {
        // Commands run strictly in order, so a parameter set after a "run" affects the following
        // runs alone. A command must hold at least one character that is not a space, because
        // back() and front() need a non-empty string.
        std::stringstream in(script);
        std::string command;
        while (std::getline(in, command, ';')) {
            // Trimming both ends lets a script put a space after its semicolons, as in "Speed=1;
            // run 0.1".
            command.erase(0, command.find_first_not_of(' '));
            command.erase(command.find_last_not_of(' ') + 1);
            if (command.starts_with("run ")) {
                a.step(std::stof(command.substr(4)));
            } else if (command.back() == '!') {
                a.SetTrigger(command.substr(0, command.size() - 1));
            } else if (command.front() == '~') {
                a.ResetTrigger(command.substr(1));
            } else {
                auto eq = command.find('=');
                std::string name = command.substr(0, eq), value = command.substr(eq + 1);
                // The declared type picks the setter: "Grounded=false" goes to SetBool, "Lives=0"
                // to SetInteger and "Speed=1" to SetFloat. The name must be declared in the
                // controller, since the lookup result indexes the parameter list directly.
                switch (a.controller->parameters()[a.controller->parameter(name)].type) {
                    case AnimatorParameterType::Bool: a.SetBool(name, value == "true"); break;
                    case AnimatorParameterType::Int: a.SetInteger(name, std::stoi(value)); break;
                    default: a.SetFloat(name, std::stof(value)); break;
                }
            }
        }
    }

    AnimTestAssets assets;
    // Null until animated() is called, then the probe of the newest object.
    AnimProbe* probe = nullptr;
};

// One row of the transition table: a script for play(), the state it must end in and, if given,
// the position within that state's clip. NAN marks a position that is not checked, since 0 would
// be a valid one.
struct TransitionCase {
    const char* name;
    const char* script;
    const char* state;
    float normalized = NAN;  // checked when given
};

// The positions follow from the clip lengths. Idle lasts 0.5 s, so 0.1 s is 0.2 of it; Run lasts
// 0.5 s at speed 2, so 0.1 s is 0.4. A condition that already holds is taken before time advances,
// which is why the new state gets the whole step. After an exit time the remainder carries over:
// Attack uses 0.3 s of a 0.5 s step and Idle gets 0.2 s, or 0.4. In the last row one step passes
// from Jump through Idle into Attack.
TEST_F(AnimatorTest, TransitionTable) {
    const TransitionCase cases[] = {
        {"starts in the default state", "run 0.1", "Idle", 0.2f},
        {"float above its threshold", "Speed=1; run 0.1", "Run", 0.4f},  // run plays at speed 2
        {"float at its threshold stays", "Speed=0.1; run 0.1", "Idle"},
        {"float falling back", "Speed=1; run 0.1; Speed=0; run 0.1", "Idle", 0.2f},
        {"trigger", "Jump!; run 0.01", "Jump"},
        {"trigger is consumed once taken", "Jump!; run 0.01; run 0.2", "Idle"},
        {"reset trigger never fires", "Jump!; ~Jump; run 0.1", "Idle"},
        {"bool condition holds the exit", "Grounded=false; Jump!; run 0.01; run 0.5", "Jump", 1.0f},
        {"bool condition released", "Grounded=false; Jump!; run 0.01; run 0.5; Grounded=true; run 0.01", "Idle"},
        {"exit time not reached", "Attack!; run 0.25", "Attack"},
        {"exit time reached", "Attack!; run 0.29; run 0.02", "Idle"},
        {"a long frame goes on past the exit time", "Attack!; run 0.5", "Idle", 0.4f},
        {"any state from another state", "Speed=1; run 0.1; Hurt!; run 0.05", "Hurt", 0.25f},
        {"any-state transitions in file order", "Speed=1; Hurt!; Lives=0; run 0.1", "Dead", 0.1f},
        {"into the current state without reset keeps playing", "Lives=0; run 0.3; run 0.2", "Dead", 0.5f},
        {"into the current state with reset restarts", "Hurt!; run 0.1; Hurt!; run 0.05", "Hurt", 0.25f},
        {"a trigger waits until a transition can use it",
         "Grounded=false; Jump!; run 0.01; Attack!; run 0.2; Grounded=true; run 0.01", "Attack"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new animator for each row keeps parameters, pending triggers and position from leaking
        // into the next one.
        Animator& a = animated(kWalker);
        play(a, c.script);
        EXPECT_EQ(a.currentStateName(), c.state);
        // NAN never compares equal, even to itself, so the unset case needs isnan.
        if (!std::isnan(c.normalized)) {
            EXPECT_NEAR(a.normalizedTime(), c.normalized, 1e-4);
        }
    }
}

TEST_F(AnimatorTest, LongFramesFireEveryCrossedEventOnce) {
    // One-second loop with a step event every quarter.
    Animator& loop = animated(R"({
      "clips": {"walk": {"frames": "Walker/run", "frameRate": 4, "loop": true, "events": [
        {"time": 0, "op": "Step", "arg": 0}, {"time": 0.25, "op": "Step", "arg": 1},
        {"time": 0.5, "op": "Step", "arg": 2}, {"time": 0.75, "op": "Step", "arg": 3}]}},
      "states": {"Walk": {"clip": "walk"}}, "defaultState": "Walk"})");
    // The steps run on one animator and add up: the position goes 0, 0.6, 1.2, 3.55 and stays
    // there. The third step passes 2.0 and 3.0, so event 0 fires twice in it, and a step of zero
    // seconds fires nothing.
    const struct {
        float seconds;
        std::vector<std::string> fired;
    } steps[] = {
        {0.6f, {"0", "1", "2"}},
        {0.6f, {"3", "0"}},  // across the wrap
        {2.35f, {"1", "2", "3", "0", "1", "2", "3", "0", "1", "2"}},  // three wraps in one frame
        {0.0f, {}},
    };
    for (const auto& s : steps) {
        // Clearing first makes the list hold this step's events alone.
        probe->marks.clear();
        loop.step(s.seconds);
        EXPECT_EQ(probe->marks, s.fired) << "step of " << s.seconds << " s";
    }

    // A frame that leaves a clip at its exit time fires the rest of that clip, then the next state's.
    Animator& chain = animated(R"({
      "clips": {
        "a": {"length": 0.5, "events": [{"time": 0.1, "op": "Mark", "arg": "a1"}, {"time": 0.5, "op": "Mark", "arg": "a-end"}]},
        "b": {"length": 1, "loop": true, "events": [{"time": 0, "op": "Mark", "arg": "b0"}, {"time": 0.1, "op": "Mark", "arg": "b1"}]}},
      "states": {"A": {"clip": "a"}, "B": {"clip": "b"}}, "defaultState": "A",
      "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})");
    // Clip a takes 0.5 s, including the event exactly at its end, and the 0.15 s left over carry B
    // past its events at 0 and 0.1.
    chain.step(0.65f);
    EXPECT_EQ(probe->marks, (std::vector<std::string>{"a1", "a-end", "b0", "b1"}));
    EXPECT_EQ(chain.currentStateName(), "B");
    probe->marks.clear();
    // B moves from 0.15 to 0.25, where it has no event; a repeat of b0 or b1 would show up here.
    chain.step(0.1f);
    EXPECT_TRUE(probe->marks.empty());
}

TEST_F(AnimatorTest, AnEventThatChangesStateOrDestroysTheObjectEndsTheStep) {
    const char* text = R"({
      "clips": {
        "a": {"length": 1, "events": [{"time": 0.1, "op": "Mark", "arg": "first"}, {"time": 0.2, "op": "Mark", "arg": "second"}]},
        "b": {"length": 1, "events": [{"time": 0, "op": "Mark", "arg": "b0"}]}},
      "states": {"A": {"clip": "a"}, "B": {"clip": "b"}}, "defaultState": "A"})";

    Animator& jumps = animated(text);
    probe->stopWith = "first";
    // The handler switches to B at 0.1 s. The rest of the step is dropped: "second" at 0.2 s does
    // not fire, and b0 waits for the next step although it sits at time 0.
    jumps.step(0.5f);
    EXPECT_EQ(probe->marks, (std::vector<std::string>{"first"}));
    EXPECT_EQ(jumps.currentStateName(), "B");
    jumps.step(0.1f);
    EXPECT_EQ(probe->marks, (std::vector<std::string>{"first", "b0"}));

    Animator& doomed = animated(text);
    probe->destroyOnMark = true;
    // Taken while the object is alive, so that it can tell afterwards that the probe was
    // destroyed.
    Ref<AnimProbe> handle(probe);
    doomed.step(0.5f);
    // The raw pointer is still read here: the destroyed probe's memory has to outlast the step,
    // while the Ref already counts as empty.
    EXPECT_EQ(probe->marks, (std::vector<std::string>{"first"}));
    EXPECT_FALSE(handle);
}

TEST_F(AnimatorTest, NormalisedTimeAndClipLengths) {
    Animator& a = animated(kWalker);
    // Length is frame count over frame rate, 2 / 4 and 4 / 8, or the sum of frame durations, or
    // the given "length". The speed of 2 on the Run state does not shorten the clip's own length.
    EXPECT_FLOAT_EQ(a.clipLength("idle"), 0.5f);
    EXPECT_FLOAT_EQ(a.clipLength("run"), 0.5f);
    EXPECT_FLOAT_EQ(a.clipLength("attack"), 0.3f);
    EXPECT_FLOAT_EQ(a.clipLength("dead"), 1.0f);
    {
        LogCapture log;
        EXPECT_EQ(a.clipLength("fly"), 0.0f);
        // The second identical call checks that a missing clip is warned about once, not once per
        // query.
        EXPECT_EQ(a.clipLength("fly"), 0.0f);
        EXPECT_EQ(log.count(LogLevel::Warning, "clip \"fly\""), 1);
    }
    // Looping clips keep counting passes; others stop at 1.
    a.step(1.125f);
    // 1.125 s over a 0.5 s loop is two whole passes and a quarter.
    EXPECT_NEAR(a.normalizedTime(), 2.25f, 1e-5);
    a.Play("Attack");
    a.step(0.2f);
    EXPECT_NEAR(a.normalizedTime(), 2.0f / 3.0f, 1e-5);
    a.Play("Jump");
    // Must come before the long step: with Grounded at its default of true the finished jump would
    // leave for Idle instead of holding at 1.
    a.SetBool("Grounded", false);
    a.step(5.0f);
    EXPECT_EQ(a.currentStateName(), "Jump");
    EXPECT_FLOAT_EQ(a.normalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, ShowsFramesEachLateUpdateAndFreezesWhileDisabled) {
    Animator& a = animated(kWalker);  // idle: two frames of 0.25 s
    // After 0.1 and 0.2 s the first sprite is up, after 0.3 s the second, so three frames give two
    // entries. The position is 0.3 / 0.5 = 0.6.
    frames(3, 0.1f);
    EXPECT_EQ(probe->shown, (std::vector<std::string>{"Walker/idle/0", "Walker/idle/1"}));
    const float held = a.normalizedTime();
    EXPECT_NEAR(held, 0.6f, 1e-4);

    a.setEnabled(false);
    // Parameters can be set while the component is disabled; the transition they allow is taken in
    // the first frame after it is enabled again.
    a.SetFloat("Speed", 1);
    frames(10, 0.1f);
    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(a.normalizedTime(), held);
    EXPECT_EQ(probe->shown.size(), 2u);

    a.setEnabled(true);
    frames(1, 0.1f);
    EXPECT_EQ(a.currentStateName(), "Run");
    EXPECT_EQ(probe->shown.back(), "Walker/run/1");  // 0.1 s at speed 2 into 0.125 s frames
    EXPECT_EQ(a.currentSprite().name(), "Walker/run/1");
}

TEST_F(AnimatorTest, UnknownParametersAreIgnoredWithOneWarning) {
    Animator& a = animated(kWalker);
    LogCapture log;
    // Four different complaints come up three times over: bool "Flying", shared by its setter and
    // getter, float "Grounded", trigger "Speed" and integer "Coins". Hence four warnings in total,
    // not fifteen.
    for (int i = 0; i < 3; ++i) {
        a.SetBool("Flying", true);
        a.SetFloat("Grounded", 1);  // a bool, not a float
        a.SetTrigger("Speed");
        EXPECT_FALSE(a.GetBool("Flying"));
        EXPECT_EQ(a.GetInteger("Coins"), 0);
    }
    // The rejected calls must have left no trace: Speed is still 0, so Idle stays, and Grounded
    // keeps its default.
    a.step(0.1f);
    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_TRUE(a.GetBool("Grounded"));
    EXPECT_EQ(log.count(LogLevel::Warning), 4);
    EXPECT_EQ(log.count(LogLevel::Warning, "bool parameter \"Flying\""), 1);
    EXPECT_EQ(log.count(LogLevel::Warning, "float parameter \"Grounded\""), 1);

    // Without a controller everything is a quiet no-op.
    Animator* bare = object("bare").AddComponent<Animator>();
    // The same log is still capturing, so the total of four below also proves that these calls add
    // no warning.
    bare->SetBool("Grounded", true);
    bare->Play("Idle");
    bare->step(0.1f);
    EXPECT_EQ(bare->currentStateName(), "");
    EXPECT_EQ(bare->normalizedTime(), 0.0f);
    EXPECT_EQ(log.count(LogLevel::Warning), 4);
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(AnimatorTest, PlayJumpsToAStateAndAClonePlaysFromTheStart) {
    Animator& a = animated(kWalker);
    a.step(0.2f);
    // Reaches Play by its name with a string argument, the way a message from another object
    // would.
    engine.SendMessage(a.sceneObject(), "Play", std::string("Attack"));
    EXPECT_EQ(a.currentStateName(), "Attack");
    EXPECT_EQ(a.normalizedTime(), 0.0f);
    {
        LogCapture log;
        // An unknown state is logged as an error and the current one keeps playing.
        a.Play("Swim");
        EXPECT_EQ(log.count(LogLevel::Error, "no state \"Swim\""), 1);
        EXPECT_EQ(a.currentStateName(), "Attack");
    }
    // Moves the original away from its defaults, so that Idle and 0 on the clone cannot be copied
    // values. The controller itself is shared between the two.
    a.SetFloat("Speed", 3);
    a.step(0.1f);
    SceneObject& copy = engine.Instantiate(a.sceneObject());
    auto* cloned = copy.GetComponent<Animator>();
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->controller, a.controller);
    EXPECT_EQ(cloned->currentStateName(), "Idle");
    EXPECT_EQ(cloned->GetFloat("Speed"), 0.0f);
}

}  // namespace
}  // namespace engine
