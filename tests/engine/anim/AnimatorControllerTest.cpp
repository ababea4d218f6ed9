/*
 * Checks how animator controllers are read from JSON and what is said when they are faulty. Most
 * malformed cases start from one sound text and change a single thing, so an error can only come
 * from that change. The later tests go through the asset folder instead: loading by name, reading
 * a component field, and the check of the whole folder. Tests that need the Walker sprites or
 * their own controller files keep an AnimTestAssets alive for their whole body, while the last
 * test makes none and reads the shipped assets.
 */
#include "engine/anim/AnimatorController.hpp"

#include <gtest/gtest.h>

#include "engine/anim/AnimTestAssets.hpp"
#include "engine/anim/AnimationLibrary.hpp"
#include "engine/content/ContentError.hpp"

namespace engine {
namespace {

using testsupport::AnimTestAssets;

// A sound controller with a marker, "@", where a case adds its fault.
std::string withFault(const std::string& fault) {
    // The marker follows the last key with no comma before it, so a fault that adds a key must
    // bring its own leading comma, as in ", \"state\": {}". An empty fault removes the marker and
    // leaves valid JSON.
    std::string text = R"({
      "parameters": {"Speed": "float", "Grounded": "bool", "Jump": "trigger", "Lives": "int"},
      "clips": {"idle": {"frames": "Walker/idle", "frameRate": 4, "loop": true},
                "jump": {"frames": ["Walker/run/1"], "frameRate": 10}},
      "states": {"Idle": {"clip": "idle"}, "Jump": {"clip": "jump"}},
      "defaultState": "Idle",
      "transitions": [{"from": "Idle", "to": "Jump", "conditions": [{"param": "Jump"}]}]
      @
    })";
    text.replace(text.find('@'), 1, fault);
    return text;
}

// One case of the table. A null `path` marks a text that must read without error; otherwise `path`
// is the exact JSON path expected in the error and `message` a fragment of its text.
struct Malformed {
    const char* what;
    std::string text;
    const char* path;
    const char* message;
};

TEST(AnimatorController, MalformedFilesNameFileAndPath) {
    AnimTestAssets assets;
    // The value of a top-level key given on one line of the sound file, swapped for `value`.
    const auto replaceKey = [](const char* key, const char* value) {
        std::string text = withFault("");
        const std::string name = std::string("\"") + key + "\": ";
        // The key must be present in the sound text, since the result of find is used without a
        // check.
        const size_t at = text.find(name) + name.size();
        // Replaces everything up to the line break, including a trailing comma. That suits
        // "transitions", the last key, which has none; a value for an earlier key would have to
        // end in its own comma.
        text.replace(at, text.find('\n', at) - at, value);
        return text;
    };
    // The sound file comes first, to show that the base text itself reads cleanly. Several limits
    // follow from small sums: Walker/idle has 2 frames, so frame 7 is outside 0 to 1, and at 4
    // frames a second they last 0.5 seconds, so a length of 0.1 is too short. An event at 1.5 lies
    // beyond a clip of length 1. The jump clip does not loop, so an exit time of 1.5 is never
    // reached, while the transition to the unknown state "Run" can use exit time 1 because its
    // idle clip loops and only the name is at fault.
    const Malformed cases[] = {
        {"sound file", withFault(""), nullptr, nullptr},
        {"bad JSON", "{\"clips\": {,}}", "", "bad JSON"},
        {"no clips", R"({"states": {}, "defaultState": "Idle"})", "", "missing \"clips\""},
        {"unknown top-level key", withFault(", \"state\": {}"), "/state", "unknown key"},
        {"unknown parameter type", R"({"parameters": {"Speed": "double"}, "clips": {}})", "/parameters/Speed", "unknown name \"double\""},
        {"parameter default of the wrong kind", R"({"parameters": {"Speed": {"type": "float", "default": true}}, "clips": {}})",
         "/parameters/Speed/default", "expected a number"},
        {"frame by name without a frame rate", R"({"clips": {"idle": {"frames": ["Walker/idle/0"]}}})", "/clips/idle/frames/0",
         "need the clip's \"frameRate\""},
        {"unknown sprite", R"({"clips": {"idle": {"frames": "Walker/swim", "frameRate": 4}}})", "/clips/idle/frames",
         "has no sequence \"swim\""},
        {"sprite frame out of range", R"({"clips": {"idle": {"frames": ["Walker/idle/7"], "frameRate": 4}}})",
         "/clips/idle/frames/0", "has frames 0 to 1"},
        {"zero frame duration", R"({"clips": {"idle": {"frames": [{"sprite": "Walker/idle", "duration": 0}]}}})",
         "/clips/idle/frames/0", "at least 0.001 seconds"},
        {"frame rate typo", R"({"clips": {"idle": {"frames": "Walker/idle", "frameRat": 4}}})", "/clips/idle/frameRat", "unknown key"},
        {"clip without frames or length", R"({"clips": {"idle": {"loop": true}}})", "/clips/idle", "needs \"frames\" or a \"length\""},
        {"length shorter than the frames", R"({"clips": {"idle": {"frames": "Walker/idle", "frameRate": 4, "length": 0.1}}})",
         "/clips/idle/length", "shorter than its frames"},
        {"event outside the clip", R"({"clips": {"idle": {"length": 1, "events": [{"time": 1.5, "op": "Step"}]}}})",
         "/clips/idle/events/0/time", "outside the clip"},
        {"event without an operation", R"({"clips": {"idle": {"length": 1, "events": [{"time": 0.5}]}}})",
         "/clips/idle/events/0", "missing \"op\""},
        {"event argument of no kind", R"({"clips": {"idle": {"length": 1, "events": [{"time": 0.5, "op": "Hit", "arg": [1]}]}}})",
         "/clips/idle/events/0/arg", "expected a number, true/false or a string"},
        {"state with an unknown clip", R"({"clips": {"idle": {"length": 1}}, "states": {"Idle": {"clip": "idl"}}})",
         "/states/Idle/clip", "no clip \"idl\""},
        {"negative state speed", R"({"clips": {"idle": {"length": 1}}, "states": {"Idle": {"clip": "idle", "speed": -1}}})",
         "/states/Idle/speed", "must not be negative"},
        {"a state named any", R"({"clips": {"idle": {"length": 1}}, "states": {"any": {"clip": "idle"}}})", "/states/any",
         "reserved"},
        {"unknown default state", R"({"clips": {"idle": {"length": 1}}, "states": {"Idle": {"clip": "idle"}}, "defaultState": "Run"})",
         "/defaultState", "no state \"Run\""},
        {"transition to an unknown state", replaceKey("transitions", R"([{"from": "Idle", "to": "Run", "exitTime": 1}])"),
         "/transitions/0/to", "no state \"Run\""},
        {"condition on an unknown parameter", replaceKey("transitions", R"([{"from": "Idle", "to": "Jump", "conditions": [{"param": "Fly"}]}])"),
         "/transitions/0/conditions/0/param", "no parameter \"Fly\""},
        {"bool compared as a number", replaceKey("transitions", R"([{"from": "Idle", "to": "Jump", "conditions": [{"param": "Grounded", "greater": 1}]}])"),
         "/transitions/0/conditions/0", "a bool parameter needs \"is\": true or false"},
        {"float compared for equality", replaceKey("transitions", R"([{"from": "Idle", "to": "Jump", "conditions": [{"param": "Speed", "equals": 1}]}])"),
         "/transitions/0/conditions/0", "a float parameter needs \"greater\" or \"less\""},
        {"trigger with a test", replaceKey("transitions", R"([{"from": "Idle", "to": "Jump", "conditions": [{"param": "Jump", "is": true}]}])"),
         "/transitions/0/conditions/0", "the trigger alone"},
        {"two tests in one condition", replaceKey("transitions", R"([{"from": "Idle", "to": "Jump", "conditions": [{"param": "Lives", "less": 1, "greater": 0}]}])"),
         "/transitions/0/conditions/0", "one test per condition"},
        {"int compared with a fraction", replaceKey("transitions", R"([{"from": "Idle", "to": "Jump", "conditions": [{"param": "Lives", "less": 1.5}]}])"),
         "/transitions/0/conditions/0/less", "expected an integer"},
        {"transition that always fires", replaceKey("transitions", R"([{"from": "Idle", "to": "Jump"}])"), "/transitions/0",
         "needs \"conditions\" or an \"exitTime\""},
        {"any-state transition on exit time alone", replaceKey("transitions", R"([{"from": "any", "to": "Jump", "exitTime": 1}])"),
         "/transitions/0", "from any state needs \"conditions\""},
        {"exit time a one-shot clip never reaches", replaceKey("transitions", R"([{"from": "Jump", "to": "Idle", "exitTime": 1.5}])"),
         "/transitions/0/exitTime", "never reached"},
    };
    for (const auto& c : cases) {
        // Adds the case's name to any failure below, as all cases share the same assertions.
        SCOPED_TRACE(c.what);
        try {
            AnimTestAssets::read(c.text, "Animations/Bad.json");
            // Reached only when nothing was thrown, so it fails each case that expected an error.
            EXPECT_EQ(c.path, nullptr) << "read without error";
        } catch (const ContentError& e) {
            // An error from the sound case must stop the test here, before the null path and
            // message are used in the comparisons below.
            ASSERT_NE(c.path, nullptr) << e.what();
            EXPECT_EQ(e.file(), "Animations/Bad.json");
            EXPECT_EQ(e.path(), c.path);
            // Only a fragment is compared, so the wording around it may change without breaking
            // the case.
            EXPECT_NE(e.message().find(c.message), std::string::npos) << e.message();
        }
    }
}

// The same broken controller is met three ways: by a direct load, through a component field and in
// the folder check. Each must point to the same file and JSON path.
TEST(AnimatorController, ControllersByNameFromTheAssetFolder) {
    AnimTestAssets assets;
    // Placed in a subfolder, so the name has to carry the folder: "Enemies/Slime".
    assets.root.write("Animations/Enemies/Slime.json", withFault(""));
    assets.root.write("Animations/Broken.json", R"({"clips": {"idle": {"length": 1}}, "states": {"Idle": {"clip": "run"}}})");

    const AnimatorControllerRef slime = AnimatorControllerRef::load("Enemies/Slime");
    ASSERT_TRUE(slime);
    EXPECT_EQ(slime->name(), "Enemies/Slime");
    EXPECT_EQ(AnimatorControllerRef::load("Enemies/Slime"), slime);  // read once

    // A missing file is named in its error, while names that climb out with "..", start with a
    // slash or hold an empty part are refused as names. The last entry is a valid name whose file
    // is faulty.
    const struct {
        const char* name;
        const char* error;
    } bad[] = {
        {"Ghost", "no animator controller \"Ghost\" (Animations/Ghost.json)"},
        {"../Sprites/Walker", "is not an animator controller name"},
        {"/tmp/x", "is not an animator controller name"},
        {"Enemies//Slime", "is not an animator controller name"},
        {"Broken", "Animations/Broken.json: /states/Idle/clip: no clip \"run\""},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.name);
        std::string error;
        // AnimationLibrary::load reports failure through its result and the error string, whereas
        // the field codec further down throws.
        EXPECT_FALSE(AnimationLibrary::load(b.name, error));
        EXPECT_NE(error.find(b.error), std::string::npos) << error;
    }

    // As a component field: a name, or null; a bad name fails the field with the controller's error.
    AssetFileContext ctx("Scenes/Test.json");
    AnimatorControllerRef field;
    FieldCodec<AnimatorControllerRef>::read("Enemies/Slime", field, ctx);
    EXPECT_EQ(field, slime);
    // The field still holds the slime controller here, so this also shows that null clears an
    // earlier value.
    FieldCodec<AnimatorControllerRef>::read(nullptr, field, ctx);
    EXPECT_FALSE(field);
    try {
        FieldCodec<AnimatorControllerRef>::read("Broken", field, ctx);
        ADD_FAILURE() << "read a broken controller";
    } catch (const ContentError& e) {
        // The error belongs to the scene whose field was being read; the controller's own file and
        // path travel inside the message.
        EXPECT_EQ(e.file(), "Scenes/Test.json");
        EXPECT_NE(e.message().find("Animations/Broken.json: /states/Idle/clip"), std::string::npos) << e.message();
    }

    // The content check reads the whole folder.
    std::vector<std::string> errors;
    AnimationLibrary::check(errors);
    // Exactly one error: the sound Slime file adds none. ASSERT is needed because errors[0] is
    // read next.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Animations/Broken.json: /states/Idle/clip"), std::string::npos);
}

// Works on real content, so a change to the hero's run clip can fail it without any change in
// code.
TEST(AnimatorController, ShippedControllersReadAndNameRealSprites) {
    std::vector<std::string> errors;
    AnimationLibrary::check(errors);
    // Reports each problem as its own failure instead of only a count, so one run shows them all.
    for (const auto& e : errors) ADD_FAILURE() << e;
    const AnimatorControllerRef hero = AnimatorControllerRef::load("Hero");
    ASSERT_TRUE(hero);
    // The run clip must last 4/12 of a second, about 0.333, compared with a tolerance because the
    // length is a computed fraction.
    EXPECT_NEAR(hero->clips()[hero->clip("run")].length(), 4.0 / 12, 1e-6);
    // Index 3 is the fourth and last of those frames, and its sprite name carries the same
    // zero-based number.
    EXPECT_EQ(hero->clips()[hero->clip("run")].frames()[3].sprite.name(), "Hero/run/3");
}

}  // namespace
}  // namespace engine
