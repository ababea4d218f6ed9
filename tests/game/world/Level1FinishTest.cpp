// Level Map 1's completion test: the committed timeline tests/data/level1_finish.txt, played as
// `duskrunner --level 1 --headless --input` plays it, takes the runner from the start to the flag.
// When the level or the character's movement changes, play it again and commit the new timeline
// (`duskrunner --level 1 --record tests/data/level1_finish.txt`, or place the moves by the trace).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/input/Input.hpp"
#include "engine/input/InputTimeline.hpp"
#include "game/core/FreshProgressTest.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GameRun.hpp"
#include "game/core/LevelManager.hpp"
#include "game/player/Player.hpp"

namespace game {
namespace {

constexpr float kFrameTime = 1.0f / 60;
constexpr int kFrameLimit = 6000;  // the timeline reaches the flag well before this

class Level1FinishTest : public testsupport::FreshProgressTest {
protected:
    ~Level1FinishTest() override { LevelManager::overrideLevelMap = nullptr; }
};

TEST_F(Level1FinishTest, TheCommittedTimelineTakesTheRunnerToTheFlag) {
    std::string error;
    auto timeline = engine::InputTimeline::load(std::filesystem::path(DUSKRUNNER_SOURCE_DIR) / "tests/data/level1_finish.txt", error);
    ASSERT_TRUE(timeline) << error;
    engine::Input::of(engine).play(std::move(*timeline));
    engine::RunOptions options;
    options.level = 1;
    engine::GameHooks hooks = makeGameHooks();
    ASSERT_TRUE(hooks.startLevel(engine, options, error)) << error;
    ASSERT_NE(GameManager::Instance.get(), nullptr);
    const Player* runner = GameManager::Instance->Player();
    ASSERT_NE(runner, nullptr);
    const engine::Vec2 start = runner->transform().position().xy();

    int frame = 0;
    bool died = false;
    for (; frame < kFrameLimit && !hooks.runFinished(engine); ++frame) {
        engine.frame(kFrameTime);
        died = died || runner->isDead;
    }

    const GameManager* level = GameManager::Instance.get();
    ASSERT_NE(level, nullptr);
    const engine::Vec3 at = runner->transform().position();
    EXPECT_EQ(level->State(), GameState::Finish)
        << "after " << frame << " frames the runner is at (" << at.x << ", " << at.y << ") in state "
        << toString(level->State()) << ": the timeline no longer fits the level";
    EXPECT_FALSE(died) << "the run is clean: no death on the way";
    EXPECT_GT(level->currentCheckpoint.x, start.x) << "the runner passed a checkpoint";
}

}  // namespace
}  // namespace game
