/*
 * Checks how a button's JSON bindings become calls on components, from loading the file to the
 * click. The fixture writes a Menu template around a given Button, loads it and instantiates a
 * copy; taps on the copy then leave a record in the UiProbe of its Target child. Another test adds
 * a listener from code, and a table of malformed bindings checks the path and reason in the
 * loader's ContentError.
 */
#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "engine/content/ContentError.hpp"
#include "engine/content/Resources.hpp"
#include "engine/core/Log.hpp"
#include "support/TempAssetRoot.hpp"

namespace uitest {
namespace {

using Calls = std::vector<std::string>;

// The argument is spliced in as the last component of Play, so it must be one complete JSON
// object. Both children sit in the same file, which lets a binding refer to either by name.
std::string menu(const std::string& playButton) {
    return R"({"name": "Menu", "components": [{"type": "UiRoot"}], "children": [
        {"name": "Target", "components": [{"type": "UiProbe"}]},
        {"name": "Play", "components": [
            {"type": "Widget", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [100, 100], "sizeDelta": [100, 60]},
            {"type": "Image", "color": "#336699"},
            )" + playButton + "]}]}";
}

class ButtonBindings : public UiFixture {
protected:
    testsupport::TempAssetRoot assets;
    // Returns the instantiated copy, not the loaded template. The file has to be written before
    // the load, which finds it by the bare name Menu.
    SceneObject& spawn(const std::string& button) {
        assets.write("Templates/Menu.json", menu(button));
        return engine.Instantiate(Resources::of(engine).loadOrThrow("Menu"));
    }
};

TEST_F(ButtonBindings, ClicksCallNamedOperationsWithEveryKindOfArgument) {
    SceneObject& copy = spawn(R"({"type": "Button",
        "onClick": [
            {"target": {"ref": "Target"}, "operation": "Hit"},
            {"target": {"ref": "Target"}, "operation": "TakeInt", "argument": 3},
            {"target": {"ref": "Target"}, "operation": "TakeFloat", "argument": 0.5},
            {"target": {"ref": "Target"}, "operation": "TakeBool", "argument": true},
            {"target": {"ref": "Target"}, "operation": "TakeString", "argument": "Shop"},
            {"target": {"ref": "Target"}, "component": "UiProbe", "operation": "TakeObject", "argument": {"ref": "Play"}},
            {"target": {"ref": "Target"}, "operation": "TakeFloat", "argument": 2}],
        "onPress": [{"target": {"ref": "Target"}, "operation": "TakeString", "argument": "press"}],
        "onRelease": [{"target": {"ref": "Target"}, "operation": "TakeString", "argument": "release"}],
        "onEnter": [{"target": {"ref": "Target"}, "operation": "TakeString", "argument": "enter"}],
        "onExit": [{"target": {"ref": "Target"}, "operation": "TakeString", "argument": "exit"}]})");
    frames(1);
    // Widget y counts up from the bottom and tap y down from the top, so 100 becomes 720 - 100 =
    // 620.
    tap({100, 620});
    auto* target = copy.findChild("Target")->GetComponent<UiProbe>();
    // Release comes before the click bindings, which run in list order, and exit comes last. The
    // argument 2 is an integer in the JSON yet reaches TakeFloat as 2.000000.
    EXPECT_EQ(target->calls, (Calls{"String:enter", "String:press", "String:release", "Hit", "Int:3", "Float:0.500000",
                                    "Bool:1", "String:Shop", "Object:Play", "Float:2.000000", "String:exit"}));
    // The template's own probe was not the target: references inside the copy lead into the copy.
    EXPECT_TRUE(Resources::of(engine).loadOrThrow("Menu").findChild("Target")->GetComponent<UiProbe>()->calls.empty());
    // The record holds just the name Play, which template and copy share, so the argument of the
    // sixth binding is compared by pointer.
    auto* play = copy.findChild("Play");
    EXPECT_EQ(std::get<Ref<SceneObject>>(play->GetComponent<Button>()->onClick.bindings[5].argument).get(), play);
}

// Loading accepts this binding because UiProbe has an operation Hit and no component is named.
// That Play itself lacks it shows up in the log once the copy runs a frame, not as a ContentError.
TEST_F(ButtonBindings, ABindingTheTargetCannotTakeIsReportedWhenTheButtonStarts) {
    LogCapture log;
    spawn(R"({"type": "Button", "onClick": [{"target": {"ref": "Play"}, "operation": "Hit"}]})");
    frames(1);
    EXPECT_EQ(log.count(LogLevel::Error, "Button \"Play\": nothing on \"Play\" has the operation Play.Hit"), 1) ;
    tap({100, 620});  // and the click is harmless
}

TEST_F(ButtonBindings, ListenersRunWhileTheirOwnerLivesAndAreNotCloned) {
    Button& b = button(*root, "B", {100, 100});
    SceneObject& listener = object("Listener");
    auto* owner = listener.AddComponent<UiProbe>();
    int calls = 0;
    // The owner argument ties the callback to the life of the UiProbe. The lambda holds calls by
    // reference, so calls must outlive its use.
    b.onClick.addListener(*owner, [&] { ++calls; });
    tap({100, 620});
    EXPECT_EQ(calls, 1);
    // The clone is moved to x 500 so that the second tap reaches it and not the original; a count
    // of 2 would mean the listener had been copied along.
    SceneObject& clone = engine.Instantiate(b.sceneObject(), {}, {}, root);
    clone.GetComponent<Widget>()->anchoredPosition = {500, 100};
    tap({500, 620});
    EXPECT_EQ(calls, 1);
    engine.Destroy(&listener);
    tap({100, 620});
    EXPECT_EQ(calls, 1);
}

// The pointers refer to string literals, so they stay valid when a row is copied. The expected
// text is a fragment of the message: JSON path, then reason.
struct BadBinding {
    const char* label;
    const char* button;
    const char* expected;
};

class ButtonBindingErrors : public ButtonBindings, public ::testing::WithParamInterface<BadBinding> {};

TEST_P(ButtonBindingErrors, NameTheFileAndPath) {
    assets.write("Templates/Menu.json", menu(GetParam().button));
    try {
        Resources::of(engine).loadOrThrow("Menu");
        // FAIL returns from the test, so a load that accepts the bad binding cannot pass
        // unnoticed.
        FAIL() << "no error";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().expected), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Menu.json"), std::string::npos) << e.what();
    }
}

// An operation without a component is looked up across the component types, while Widget is known
// but lacks Hit. A missing target is reported at /onClick/0, a null one at /onClick/0/target. The
// number 9999999999 exceeds 2147483647, the largest 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Table, ButtonBindingErrors,
    ::testing::Values(
        BadBinding{"unknown operation", R"({"type": "Button", "onClick": [{"target": {"ref": "Target"}, "operation": "Hti"}]})",
                   "/onClick/0/operation: no component type has an operation \"Hti\""},
        BadBinding{"unknown component",
                   R"({"type": "Button", "onClick": [{"target": {"ref": "Target"}, "component": "Nope", "operation": "Hit"}]})",
                   "/onClick/0/component: unknown component type \"Nope\""},
        BadBinding{"component without it",
                   R"({"type": "Button", "onClick": [{"target": {"ref": "Target"}, "component": "Widget", "operation": "Hit"}]})",
                   "/onClick/0/operation: Widget has no operation \"Hit\""},
        BadBinding{"no target", R"({"type": "Button", "onClick": [{"operation": "Hit"}]})", "/onClick/0: a binding needs a \"target\""},
        BadBinding{"null target", R"({"type": "Button", "onClick": [{"target": null, "operation": "Hit"}]})",
                   "/onClick/0/target: a binding needs a target object"},
        BadBinding{"no operation", R"({"type": "Button", "onPress": [{"target": {"ref": "Target"}}]})",
                   "/onPress/0: a binding needs an \"operation\""},
        BadBinding{"unknown key", R"({"type": "Button", "onClick": [{"target": {"ref": "Target"}, "operation": "Hit", "args": 1}]})",
                   "/onClick/0/args: unknown key of a binding"},
        BadBinding{"list argument",
                   R"({"type": "Button", "onClick": [{"target": {"ref": "Target"}, "operation": "TakeInt", "argument": [1]}]})",
                   "/onClick/0/argument: expected a number, true or false, a string or an object reference"},
        BadBinding{"argument out of range",
                   R"({"type": "Button", "onClick": [{"target": {"ref": "Target"}, "operation": "TakeInt", "argument": 9999999999}]})",
                   "/onClick/0/argument: integer out of range"},
        BadBinding{"dangling target", R"({"type": "Button", "onExit": [{"target": {"ref": "Ghost"}, "operation": "Hit"}]})",
                   "/onExit/0/target: reference \"Ghost\" names no object in this file"},
        BadBinding{"event not a list", R"({"type": "Button", "onClick": {"target": {"ref": "Target"}, "operation": "Hit"}})",
                   "/onClick: expected an array"},
        BadBinding{"binding not an object", R"({"type": "Button", "onClick": ["Hit"]})", "/onClick/0: expected a binding"}),
    [](const auto& info) {
        // Test names take letters, digits and underscores, so "null target" becomes null_target.
        // Labels must still differ after this replacement.
        std::string name = info.param.label;
        for (char& c : name)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

}  // namespace
}  // namespace uitest
