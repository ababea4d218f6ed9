// The committed journey tests/data/journey.txt, played from the splash on a fresh save with 500 coins
// as `duskrunner --headless --input` plays it: through the home screen, the world choice, the level
// map and the first story comic into level 1, to its flag, "Next" into level 2, pause, home, the
// shop, and back into level 2 with the runner bought there. When a menu, the comic or level 1
// changes, play it again and commit the new timeline.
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

// The timeline's last press starts level 2 at frame 5776; it plays from 5899.
constexpr int kFrames = 5906;

class JourneyTest : public testsupport::FreshProgressTest {};

TEST_F(JourneyTest, FromTheSplashThroughLevelOneAndTheShopIntoLevelTwo) {
    store().setInt("Coins", 500);
    std::string error;
    auto timeline = engine::InputTimeline::load(std::filesystem::path(DUSKRUNNER_SOURCE_DIR) / "tests/data/journey.txt", error);
    ASSERT_TRUE(timeline) << error;
    engine::Input::of(engine).play(std::move(*timeline));
    ASSERT_TRUE(engine::SceneManager::of(engine).LoadScene(0));

    // Each scene as it comes, a level by its number, and whether level 1 reached its flag.
    std::vector<std::string> scenes;
    bool levelOneFinished = false;
    std::string lastScene;
    engine::Ref<GameManager> lastLevel;  // dies with its level, so a reloaded "Playing" counts again
    for (int frame = 0; frame < kFrames; ++frame) {
        engine.frame(1.0f / 60);
        const std::string& scene = engine.activeScene().name();
        GameManager* level = GameManager::Instance.get();
        if (scene != lastScene || (level && lastLevel.get() != level)) {
            lastScene = scene;
            lastLevel = level;
            scenes.push_back(level ? scene + " " + std::to_string(GlobalValue::levelPlaying) : scene);
        }
        if (level) levelOneFinished = levelOneFinished || (GlobalValue::levelPlaying == 1 && level->State() == GameState::Finish);
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"Splash", "MainMenu", "story1", "Playing 1", "Playing 2", "MainMenu", "Playing 2"}));
    EXPECT_TRUE(levelOneFinished);
    const GameManager* level = GameManager::Instance.get();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->State(), GameState::Playing);
    ASSERT_NE(level->Player(), nullptr);
    EXPECT_EQ(level->Player()->ID, 2) << "the runner bought in the shop plays level 2";
    EXPECT_EQ(GlobalValue::LevelHighest(), 2) << "raised when the player went on to level 2";
    EXPECT_EQ(GlobalValue::SavedCoins(), 500 - 20 - 200) << "a dart and runner 2, as priced";
    EXPECT_EQ(GlobalValue::Bullets(), 2) << "the dart level 1 left plus the one bought";
    EXPECT_EQ(store().getInt("Character2"), 1);
    EXPECT_EQ(store().getInt("choosenCharacterID"), 2);
}

}  // namespace
}  // namespace game
