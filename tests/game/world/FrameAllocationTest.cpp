// A frame of play allocates nothing once the engine has played the level: the level played to the
// flag by its committed timeline, then again in the same engine, every frame of the second run
// counted (operator new is counted in this test program; not in the sanitizer build).
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "game/core/FreshProgressTest.hpp"
#include "game/world/LevelReplay.hpp"
#include "support/AllocationCounter.hpp"

namespace game {
namespace {

class FrameAllocationTest : public testsupport::FreshProgressTest, public testing::WithParamInterface<int> {};

TEST_P(FrameAllocationTest, ASecondRunAllocatesInNoFrame) {
    if (!testsupport::allocationsCounted()) GTEST_SKIP() << "the sanitizer build counts no allocations";
    // The level's info lines are not this test's subject (and a capture would allocate for them).
    engine::LogLevelScope quiet(engine::LogLevel::Warning);
    testsupport::LevelReplay replay(engine, GetParam());
    std::string error;
    ASSERT_TRUE(replay.start(error)) << error;
    int firstRunFrames = 1;
    while (replay.frame()) ++firstRunFrames;
    ASSERT_TRUE(replay.finishedAtTheFlag());

    ASSERT_TRUE(replay.start(error)) << error;
    int frames = 0, allocatingFrames = 0, firstAllocating = -1;
    uint64_t allocations = 0;
    for (bool more = true; more && frames < 2 * firstRunFrames; ++frames) {
        const uint64_t before = testsupport::allocationCount();
        more = replay.frame();
        const uint64_t made = testsupport::allocationCount() - before;
        allocations += made;
        allocatingFrames += made > 0;
        if (made > 0 && firstAllocating < 0) firstAllocating = frames;
    }
    EXPECT_TRUE(replay.finishedAtTheFlag());
    EXPECT_EQ(frames, firstRunFrames) << "the second run plays as the first";
    EXPECT_EQ(allocations, 0u) << allocatingFrames << " of " << frames << " frames allocated, the first at frame "
                               << firstAllocating << " after the start panel";
}

// The levels whose second run allocates nothing so far (Level Map 2 is the one with the dash's
// trail; 3, 5, 6, 7 and 9 drop pickups, break blocks and traps and fire enemy shots; 4 throws bombs,
// blows up bombers and has the magnet); a level joins once it does.
INSTANTIATE_TEST_SUITE_P(Levels, FrameAllocationTest, testing::Values(1, 2, 3, 4, 5, 6, 7, 9),
                         [](const testing::TestParamInfo<int>& info) { return "LevelMap" + std::to_string(info.param); });

}  // namespace
}  // namespace game
