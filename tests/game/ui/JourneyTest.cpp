// The committed journey tests/data/journey.txt, played from the splash on a fresh save with 500 coins
// as `duskrunner --headless --input` plays it: through the home screen, the shop, the world choice,
// the level map and the first story comic into level 1, to its flag. When a menu, the comic or
// level 1 changes, play it again and commit the new timeline.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/SceneManager.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputTimeline.hpp"
#include "game/core/FreshProgressTest.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GameRun.hpp"
#include "game/core/GlobalValue.hpp"
#include "game/player/Player.hpp"

namespace game {
namespace {

constexpr int kFrameLimit = 8000;

class JourneyTest : public testsupport::FreshProgressTest {};

TEST_F(JourneyTest, FromTheSplashThroughTheShopIntoLevelOne) {
    store().setInt("Coins", 500);
    std::string error;
    auto timeline = engine::InputTimeline::load(std::filesystem::path(DUSKRUNNER_SOURCE_DIR) / "tests/data/journey.txt", error);
    ASSERT_TRUE(timeline) << error;
    engine::Input::of(engine).play(std::move(*timeline));
    const engine::GameHooks hooks = makeGameHooks();
    ASSERT_TRUE(engine::SceneManager::of(engine).LoadScene(0));

    std::vector<std::string> scenes;
    int frame = 0;
    for (; frame < kFrameLimit && !hooks.runFinished(engine); ++frame) {
        engine.frame(1.0f / 60);
        const std::string& scene = engine.activeScene().name();
        if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"Splash", "MainMenu", "story1", "Playing"}));
    const GameManager* level = GameManager::Instance.get();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->State(), GameState::Finish) << "after " << frame << " frames";
    EXPECT_EQ(GlobalValue::levelPlaying, 1);
    ASSERT_NE(level->Player(), nullptr);
    EXPECT_EQ(level->Player()->ID, 2) << "the picked runner plays";
    EXPECT_EQ(GlobalValue::SavedCoins(), 500 - 20 - 200) << "a dart and runner 2, as priced";
    EXPECT_EQ(GlobalValue::Bullets(), 1);
    EXPECT_EQ(store().getInt("Character2"), 1);
    EXPECT_EQ(store().getInt("choosenCharacterID"), 2);
    EXPECT_EQ(GlobalValue::LevelHighest(), 1) << "raised only when the player goes on to the next level";
}

}  // namespace
}  // namespace game
