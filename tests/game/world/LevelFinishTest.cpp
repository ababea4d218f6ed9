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
#include "game/pickups/ScrollItem.hpp"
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

// A level started as `--level N` would start it, with its committed timeline playing.
class TimelineRun : public testsupport::FreshProgressTest {
protected:
    ~TimelineRun() override { LevelManager::overrideLevelMap = nullptr; }
    static std::string timelineOf(int level) { return "tests/data/level" + std::to_string(level) + "_finish.txt"; }
    void start(int level) {
        std::string error;
        auto timeline = engine::InputTimeline::load(std::filesystem::path(DUSKRUNNER_SOURCE_DIR) / timelineOf(level), error);
        ASSERT_TRUE(timeline) << error;
        engine::Input::of(engine).play(std::move(*timeline));
        restart(level);
    }
    // The level again, without a timeline of its own (the input keeps playing where it is).
    void restart(int level) {
        std::string error;
        engine::RunOptions options;
        options.level = level;
        ASSERT_TRUE(hooks.startLevel(engine, options, error)) << error;
    }
    engine::GameHooks hooks = makeGameHooks();
};

class LevelFinishTest : public TimelineRun, public ::testing::WithParamInterface<LevelRun> {};

TEST_P(LevelFinishTest, TheCommittedTimelineTakesTheRunnerToTheFlag) {
    const LevelRun& run = GetParam();
    const std::string file = timelineOf(run.level);
    ASSERT_NO_FATAL_FAILURE(start(run.level));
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

// Level Map 4's run takes its three scrolls; they stay taken, so the next run of the level on that
// save finds none of them (each removes itself once play starts).
using ScrollRunTest = TimelineRun;

TEST_F(ScrollRunTest, ASecondRunOfLevelMap4FindsItsScrollsGone) {
    ASSERT_NO_FATAL_FAILURE(start(4));
    constexpr int kPlayStarted = 150;  // frames: past the start screen
    for (int f = 0; f < kPlayStarted; ++f) engine.frame(kFrameTime);
    EXPECT_EQ(engine.FindObjectsOfType<ScrollItem>().size(), 3u) << "a fresh save finds all three";
    for (int f = kPlayStarted; f < kFrameLimit && !hooks.runFinished(engine); ++f) engine.frame(kFrameTime);
    ASSERT_NE(GameManager::Instance.get(), nullptr);
    ASSERT_EQ(GameManager::Instance->State(), GameState::Finish);
    EXPECT_EQ(GlobalValue::Scroll(), 3);
    for (int id = 1; id <= 3; ++id) EXPECT_TRUE(GlobalValue::IsScrollLevelAte(id)) << "scroll " << id;

    ASSERT_NO_FATAL_FAILURE(restart(4));
    for (int f = 0; f < kPlayStarted; ++f) engine.frame(kFrameTime);
    EXPECT_TRUE(engine.FindObjectsOfType<ScrollItem>().empty()) << "the second run finds the scrolls gone";
    EXPECT_EQ(GlobalValue::Scroll(), 3) << "and counts none twice";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelFinishTest, ::testing::Values(LevelRun{1, 2, false}, LevelRun{2, 2, true}, LevelRun{3, 4, true}, LevelRun{4, 6, true},
                                           LevelRun{5, 3, false}, LevelRun{6, 4, false}, LevelRun{7, 7, false},
                                           LevelRun{8, 4, false}, LevelRun{9, 5, false}),
                         [](const auto& info) { return "LevelMap" + std::to_string(info.param.level); });

}  // namespace
}  // namespace game
