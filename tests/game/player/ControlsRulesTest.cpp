// What the content check says about on-screen buttons whose effects could not work.
#include <gtest/gtest.h>

#include "engine/content/ContentRules.hpp"
#include "engine/content/Resources.hpp"
#include "support/EngineTest.hpp"
#include "support/TempAssetRoot.hpp"

namespace game {
namespace {

class ControlsRulesTest : public testsupport::EngineTest {};

// Each row is one faulty template. It is written to a temporary folder, loaded and run through all
// the content rules, and the messages must match the expected ones exactly.
TEST_F(ControlsRulesTest, AButtonEffectThatCannotLightOrDeliverIsAnErrorNamingItsObject) {
    testsupport::TempAssetRoot assets;
    assets.write("Sprites/palette.json", R"({"colors": {}})");
    assets.write("Sprites/Dot.json", R"({"palette": {"w": "#ffffff"}, "sequences": {"main": [["w"]]}})");
    // The controller is valid but its bool is called "held". The second row therefore passes the
    // check for a missing animation and fails only on the missing "holding".
    assets.write("Animations/NoHold.json", R"({"parameters": {"held": "bool"}, "clips": {"a": {"frames": "Dot", "frameRate": 1}},
                                               "states": {"A": {"clip": "a"}}, "defaultState": "A"})");
    // The effect has the right component but no Animator, so it is accepted as a template while
    // nothing in it could ever call Hit.
    assets.write("Templates/StillFx.json", R"({"name": "StillFx", "components": [{"type": "DartChooseUiFx"}]})");
    struct Row {
        const char* what;
        const char* content;
        // In the order the rules report them, as the lists are compared item by item.
        std::vector<std::string> errors;
    };
    const Row rows[] = {
        {"a press highlight with nothing to light", R"({"name": "Jump", "components": [{"type": "BtnPressFX"}]})",
         {"Templates/Bad1.json: Jump: BtnPressFX: no animation to light (btnAnim is unset and its object has no Animator with a controller)"}},
        {"a press highlight whose animation has no \"holding\"",
         R"({"name": "Jump", "components": [{"type": "Image"}, {"type": "Animator", "controller": "NoHold"}, {"type": "BtnPressFX"}]})",
         {"Templates/Bad2.json: Jump: BtnPressFX: the controller \"NoHold\" has no bool \"holding\""}},
        {"a dart-effect button whose target lacks its message, in a scene without the manager",
         R"({"name": "Power", "components": [{"type": "DartButtonUI", "target": {"ref": "."}, "message": "Throw"}]})",
         {"Templates/Bad3.json: Power: DartButtonUI: \"Power\" has no operation \"Throw\"",
          "Templates/Bad3.json: Power: DartButtonUI: its scene has no DartButtonManager to play the effect"}},
        {"a manager whose effect never calls Hit, and one without an effect",
         R"({"name": "Controls", "components": [{"type": "DartButtonManager", "dartUiFx": {"template": "StillFx"}}],
             "children": [{"name": "Other", "components": [{"type": "DartButtonManager"}]}]})",
         {"Templates/Bad4.json: Controls: DartButtonManager: the animation of \"StillFx\" never calls Hit, so its effect never "
          "ends and the buttons wait for ever",
          "Templates/Bad4.json: Other: DartButtonManager.dartUiFx must be a template with a DartChooseUiFx"}},
        {"a dart-hit button without a target", R"({"name": "God", "components": [{"type": "BtnShowDartHitFX"}]})",
         {"Templates/Bad5.json: God: BtnShowDartHitFX.targetScript names no object"}},
    };
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The number comes from the row's position, and the expected messages contain it: the
        // third row must name Bad3. Inserting or moving a row means renumbering the messages after
        // it.
        const std::string name = "Bad" + std::to_string(++n);
        assets.write("Templates/" + name + ".json", r.content);
        // The faulty templates must still load without throwing; their faults are for the rules to
        // find, not the loader.
        engine::SceneObject& root = engine::Resources::of(engine).loadOrThrow(name);
        // A fresh list for each row keeps one row's messages out of the next comparison.
        std::vector<std::string> errors;
        engine::ContentRules::runAll({"Templates/" + name + ".json", name, {&root}}, errors);
        // Comparing whole lists also catches an extra message, which a search for the expected
        // text would miss.
        EXPECT_EQ(errors, r.errors);
    }
}

}  // namespace
}  // namespace game
