// The levels' completion tests: each committed timeline tests/data/levelN_finish.txt, played as
// `duskrunner --level N --headless --input` plays it, takes the runner from the start to the flag.
// When a level or the character's movement changes, play it again and commit the new timeline
// (`duskrunner --level N --record tests/data/levelN_finish.txt`, or place the moves by the trace).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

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
constexpr int kFrameLimit = 9000;  // every timeline reaches its flag well before this

struct LevelRun {
    int level;
    int checkpoints;  // passed on the way, in order of x
    bool hurt;        // the run takes damage on the way (and survives it)
};

class LevelFinishTest : public testsupport::FreshProgressTest, public ::testing::WithParamInterface<LevelRun> {
protected:
    ~LevelFinishTest() override { LevelManager::overrideLevelMap = nullptr; }
};

TEST_P(LevelFinishTest, TheCommittedTimelineTakesTheRunnerToTheFlag) {
    const LevelRun& run = GetParam();
    std::string error;
    std::string file = "tests/data/level" + std::to_string(run.level) + "_finish.txt";
    auto timeline = engine::InputTimeline::load(std::filesystem::path(DUSKRUNNER_SOURCE_DIR) / file, error);
    ASSERT_TRUE(timeline) << error;
    engine::Input::of(engine).play(std::move(*timeline));
    engine::RunOptions options;
    options.level = run.level;
    engine::GameHooks hooks = makeGameHooks();
    ASSERT_TRUE(hooks.startLevel(engine, options, error)) << error;
    ASSERT_NE(GameManager::Instance.get(), nullptr);
    const Player* runner = GameManager::Instance->Player();
    ASSERT_NE(runner, nullptr);
    const engine::Vec2 start = runner->transform().position().xy();

    int frame = 0;
    bool died = false;
    int lowestHealth = runner->maxHealth;
    int checkpoints = 0;
    engine::Vec2 checkpoint = GameManager::Instance->currentCheckpoint;
    for (; frame < kFrameLimit && !hooks.runFinished(engine); ++frame) {
        engine.frame(kFrameTime);
        died = died || runner->isDead;
        lowestHealth = std::min(lowestHealth, runner->Health);
        // The level's own start point is set on its first frame; every later change is a checkpoint.
        if (GameManager::Instance->currentCheckpoint != checkpoint) {
            checkpoint = GameManager::Instance->currentCheckpoint;
            if (checkpoint.x > start.x) ++checkpoints;
        }
    }

    const GameManager* level = GameManager::Instance.get();
    ASSERT_NE(level, nullptr);
    const engine::Vec3 at = runner->transform().position();
    EXPECT_EQ(level->State(), GameState::Finish)
        << file << ": after " << frame << " frames the runner is at (" << at.x << ", " << at.y << ") in state "
        << toString(level->State()) << ": the timeline no longer fits the level";
    EXPECT_FALSE(died) << "the run is clean: no death on the way";
    EXPECT_GT(level->currentCheckpoint.x, start.x) << "the runner passed a checkpoint";
    EXPECT_EQ(checkpoints, run.checkpoints);
    if (run.hurt) {
        EXPECT_LT(lowestHealth, runner->maxHealth) << "the hazard hurt the runner";
        EXPECT_GT(lowestHealth, 0) << "without killing it";
    } else {
        EXPECT_EQ(lowestHealth, runner->maxHealth) << "no damage on the way";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelFinishTest, ::testing::Values(LevelRun{1, 2, false}, LevelRun{2, 2, true}, LevelRun{3, 4, true}, LevelRun{5, 3, false},
                                           LevelRun{6, 4, false}, LevelRun{7, 6, false}, LevelRun{8, 4, false},
                                           LevelRun{9, 5, false}),
                         [](const auto& info) { return "LevelMap" + std::to_string(info.param.level); });

}  // namespace
}  // namespace game
