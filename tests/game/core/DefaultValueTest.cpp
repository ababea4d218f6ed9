/*
 * Loads small JSON scenes from a temporary asset folder and checks the settings component they
 * create. Fields and key bindings are read by name, and the surviving component is reached through
 * a static Instance that outlives scene loads. A keyboard component can supply the bindings
 * instead, but gives way when the main one is present.
 */
#include "game/core/DefaultValue.hpp"

#include <gtest/gtest.h>

#include "engine/content/SceneManager.hpp"
#include "engine/core/Log.hpp"
#include "game/core/DefaultValueKeyboard.hpp"
#include "game/core/FreshProgressTest.hpp"
#include "game/core/GlobalValue.hpp"
#include "support/TempAssetRoot.hpp"

namespace game {
namespace {

class DefaultValueTest : public testsupport::FreshProgressTest {
protected:
    // The objects text is spliced into a JSON array, so several objects must be separated by
    // commas. The ASSERT leaves this helper, not the calling test, which goes on after a failed
    // load.
    void scene(const char* name, const std::string& objects) {
        assets.write(std::string("Scenes/") + name + ".json", R"({"objects": [)" + objects + "]}");
        ASSERT_TRUE(engine::SceneManager::of(engine).LoadScene(name));
    }
    testsupport::TempAssetRoot assets;
};

TEST_F(DefaultValueTest, ContentSetsFieldsAndKeyBindingsByName) {
    scene("Splash", R"({"name": "Defaults", "components": [{"type": "DefaultValue",
        "defaultCoin": 40, "normalBulletType": "HoldShooting", "defaultBulletMax": true,
        "keyMoveLeft": "Left", "keyJump": "Space", "keyDogge": "LeftShift", "keyPause": "Escape"}]})");
    const DefaultValue* defaults = DefaultValue::Instance.get();
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(defaults->defaultCoin, 40);
    EXPECT_EQ(defaults->normalBulletType, DefaultValue::NormalBulletType::HoldShooting);
    EXPECT_TRUE(defaults->defaultBulletMax);
    EXPECT_EQ(defaults->keyMoveLeft, engine::Key::Left);
    EXPECT_EQ(defaults->keyJump, engine::Key::Space);
    EXPECT_EQ(defaults->keyDogge, engine::Key::LeftShift);
    EXPECT_EQ(defaults->keyPause, engine::Key::Escape);
    EXPECT_EQ(defaults->keyMelee, engine::Key::None) << "unset bindings stay none";
    // No coins were stored, so the read falls back to the defaultCoin that the scene set.
    EXPECT_EQ(GlobalValue::SavedCoins(), 40);
}

TEST_F(DefaultValueTest, UnknownKeyNameIsAContentErrorNamingTheField) {
    engine::LogCapture log;
    scene("Splash", R"({"name": "Defaults", "components": [{"type": "DefaultValue", "keyJump": "Jump"}]})");
    EXPECT_EQ(log.count(engine::LogLevel::Error, "keyJump"), 1);
    // One bad key name is enough to leave no registered instance, not one with that binding unset.
    EXPECT_FALSE(DefaultValue::Instance);
}

TEST_F(DefaultValueTest, SurvivesSceneLoadsAndALaterCopyRemovesItself) {
    const std::string defaults = R"({"name": "Defaults", "components": [{"type": "DefaultValue", "defaultCoin": 1}]})";
    const std::string again = R"({"name": "Defaults", "components": [{"type": "DefaultValue", "defaultCoin": 2}]})";
    scene("Splash", defaults);
    engine::Ref<DefaultValue> first = DefaultValue::Instance;
    ASSERT_TRUE(first);
    // This scene has no DefaultValue of its own, so a match with the first one can come only from
    // survival across the load.
    scene("Playing", R"({"name": "Ground"})");
    EXPECT_EQ(DefaultValue::Instance, first) << "kept across the load";
    scene("Splash", again);
    EXPECT_EQ(DefaultValue::Instance, first);
    EXPECT_EQ(engine.FindObjectsOfType<DefaultValue>().size(), 1u);
    // The two copies differ in defaultCoin, 1 against 2, so reading 1 shows that the first copy's
    // values still apply.
    EXPECT_EQ(GlobalValue::SavedCoins(), 1);
}

TEST_F(DefaultValueTest, KeyboardStandByDefersToDefaultValue) {
    struct Case {
        bool withDefaultValue;
        bool keyboardKept;
    };
    for (Case row : {Case{true, false}, Case{false, true}}) {
        std::string objects = R"({"name": "Keys", "components": [{"type": "DefaultValueKeyboard", "keyJump": "K"}]})";
        if (row.withDefaultValue)
            objects = R"({"name": "Defaults", "components": [{"type": "DefaultValue", "keyJump": "J"}]}, )" + objects;
        scene(row.withDefaultValue ? "Splash" : "Playing", objects);
        // The keyboard's presence is judged after a frame has run, not straight after the load.
        frames(1);
        SCOPED_TRACE(row.withDefaultValue ? "with a DefaultValue" : "without a DefaultValue");
        EXPECT_EQ(engine.FindObjectsOfType<DefaultValueKeyboard>().size(), row.keyboardKept ? 1u : 0u);
        EXPECT_EQ(static_cast<bool>(DefaultValueKeyboard::Instance), row.keyboardKept);
        const KeyBindings* keys = KeyBindings::current();
        ASSERT_NE(keys, nullptr);
        EXPECT_EQ(keys->keyJump, row.withDefaultValue ? engine::Key::J : engine::Key::K);
        // A DefaultValue survives scene loads, so without this the first case's component would
        // still be there in the second, which needs the keyboard alone.
        if (auto* defaults = DefaultValue::Instance.get()) engine.Destroy(&defaults->sceneObject());
        frames(1);
    }
    if (auto* keyboard = DefaultValueKeyboard::Instance.get()) engine.Destroy(&keyboard->sceneObject());
    EXPECT_EQ(KeyBindings::current(), nullptr) << "none once both are gone";
}

}  // namespace
}  // namespace game
