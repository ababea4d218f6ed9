// A level started again in the same engine, as a player coming back to it does, plays exactly as
// its first run: nothing the first run leaves behind (the physics clock's phase, the game time
// grown meanwhile) may move a step, a wait or a contact.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "game/core/FreshProgressTest.hpp"
#include "game/player/Player.hpp"
#include "game/world/LevelReplay.hpp"

namespace game {
namespace {

struct Moment {
    engine::Vec3 at;
    GameState state;
    bool operator==(const Moment&) const = default;
};

class LevelRestartTest : public testsupport::FreshProgressTest, public testing::WithParamInterface<int> {
protected:
    // One run from the start panel to its end: where the runner is and the level's state, each frame.
    std::vector<Moment> play(testsupport::LevelReplay& replay) {
        std::string error;
        const bool started = replay.start(error);
        EXPECT_TRUE(started) << error;
        std::vector<Moment> run;
        for (bool more = started; more && run.size() < kFrameLimit;) {
            more = replay.frame();
            const GameManager* level = GameManager::Instance.get();
            const Player* runner = level ? level->Player() : nullptr;
            if (!runner) {
                ADD_FAILURE() << "no runner at frame " << run.size();
                break;
            }
            run.push_back({runner->transform().position(), level->State()});
        }
        return run;
    }
    static constexpr size_t kFrameLimit = 9000;
};

TEST_P(LevelRestartTest, ASecondRunInTheSameEnginePlaysAsTheFirst) {
    engine::LogLevelScope quiet(engine::LogLevel::Warning);
    testsupport::LevelReplay replay(engine, GetParam());
    const std::vector<Moment> first = play(replay);
    ASSERT_TRUE(replay.finishedAtTheFlag()) << "the first run ends after " << first.size() << " frames";
    const std::vector<Moment> second = play(replay);
    EXPECT_TRUE(replay.finishedAtTheFlag()) << "the second run ends after " << second.size() << " frames, the first "
                                            << first.size();
    const auto apart = std::mismatch(first.begin(), first.end(), second.begin(), second.end());
    if (apart.first != first.end() || apart.second != second.end()) {
        const size_t frame = apart.first - first.begin();
        const auto at = [frame](const std::vector<Moment>& run) {
            if (frame >= run.size()) return std::string("over");
            return "at x " + std::to_string(run[frame].at.x) + " in " + std::string(toString(run[frame].state));
        };
        ADD_FAILURE() << "the runs part at frame " << frame << " after the start panel: first " << at(first)
                      << ", then " << at(second);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelRestartTest, testing::Range(1, 10),
                         [](const testing::TestParamInfo<int>& info) { return "LevelMap" + std::to_string(info.param); });

}  // namespace
}  // namespace game
