/*
 * Checks the reset and unlock buttons against a small MainMenu scene that the fixture writes to a
 * temporary asset root and loads through the SceneManager. Each test takes the live ResetData from
 * that scene, and two of them call it and compare the saved store, the played sounds and the scene
 * afterwards. The reload runs in the background, so finishReload() must come before a check on
 * what the new scene replaced.
 */
#include "game/core/ResetData.hpp"

#include <gtest/gtest.h>

#include <climits>

#include "engine/audio/AudioSystem.hpp"
#include "engine/content/SceneManager.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/core/DefaultValue.hpp"
#include "game/core/FreshProgressTest.hpp"
#include "game/core/GlobalValue.hpp"
#include "support/TempAssetRoot.hpp"

namespace game {
namespace {

const char* const kEveryKey[] = {"Coins", "LevelHighest", "SaveLives", "Bullets", "powerBullet", "storeGod",
                                 "Scroll", "AteScroll32", "Attempt", "isSetDefaultValue", "isOpenRateButton",
                                 "isFinishGameShown", "AdsCounter", "WorldReached", "Character2",
                                 "choosenCharacterID", "ChoosenCharacterInstanceID", "sword",
                                 "dartHolerUpgradeItemPower", "Last_String"};

class ResetDataTest : public testsupport::FreshProgressTest {
protected:
    ResetDataTest() {
        assets.write("Sounds/Click.json", R"({"wave": "square", "pitch": 1200, "duration": 0.03})");
        assets.write("Scenes/MainMenu.json", R"({"objects": [
            {"name": "Sound", "components": [{"type": "SoundManager", "soundClick": "Click"}]},
            {"name": "Settings", "components": [{"type": "ResetData"}]}]})");
        EXPECT_TRUE(engine::SceneManager::of(engine).LoadScene("MainMenu"));
        frames(1);
    }
    ResetData& reset() { return *engine.FindObjectOfType<ResetData>(); }
    // Runs frames until the background reload has switched scenes.
    void finishReload() {
        // The cap of ten frames turns a reload that never ends into a failed expectation instead
        // of a hang.
        for (int i = 0; i < 10 && engine::SceneManager::of(engine).busy(); ++i) frames(1);
        frames(1);
    }
    testsupport::TempAssetRoot assets;
};

TEST_F(ResetDataTest, FindsTheScenesSoundManager) {
    EXPECT_EQ(reset().soundManager, SoundManager::Instance);
    EXPECT_TRUE(reset().soundManager);
}

TEST_F(ResetDataTest, ResetErasesEverythingReloadsAndClicks) {
    object("Defaults").AddComponent<DefaultValue>();
    for (const char* key : kEveryKey) store().setInt(key, 5);
    // A Ref turns false once its object is destroyed, so it can prove the reload, while calling
    // reset() again would find the new scene's component.
    engine::Ref<ResetData> before = &reset();
    const auto& plays = engine::AudioSystem::of(engine).plays();

    reset().Reset();
    for (const char* key : kEveryKey) EXPECT_FALSE(store().has(key)) << key;
    // An ASSERT, because the next line reads plays[0].
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "Click");
    finishReload();
    EXPECT_FALSE(before) << "the scene was loaded again";
    EXPECT_EQ(engine.activeScene().name(), "MainMenu");

    GlobalValue::WriteFirstRunDefaults();
    EXPECT_EQ(GlobalValue::SaveLives(), 3) << "the first-run defaults are written again";
}

TEST_F(ResetDataTest, UnlockAllOpensEveryLevelAndWorld) {
    // Coins get a value of their own to show that unlocking leaves them alone.
    store().setInt("Coins", 42);
    engine::Ref<ResetData> before = &reset();
    reset().UnlockAll();
    EXPECT_EQ(store().getInt("WorldReached"), INT_MAX);
    EXPECT_EQ(GlobalValue::LevelHighest(), 9999);
    EXPECT_EQ(GlobalValue::SavedCoins(), 42);
    EXPECT_EQ(engine::AudioSystem::of(engine).plays().size(), 1u);
    finishReload();
    EXPECT_FALSE(before);
}

}  // namespace
}  // namespace game
