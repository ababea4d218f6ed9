// The demo scene runs the whole loop (routines, scheduled calls, clones, delayed destroys); the same
// seed gives the same trace, frame for frame.
#include <gtest/gtest.h>

#include "engine/app/GameHooks.hpp"
#include "engine/app/TraceWriter.hpp"
#include "engine/content/SceneManager.hpp"
#include "engine/core/Engine.hpp"

namespace {

std::vector<std::string> runDemo(uint64_t seed, int frameCount) {
    engine::Engine e;
    e.random.seed(seed);
    engine::GameHooks hooks;
    EXPECT_TRUE(engine::SceneManager::of(e).LoadScene("Demo"));
    std::vector<std::string> trace;
    for (int i = 0; i < frameCount; ++i) {
        e.frame(1.0f / 60.0f);
        trace.push_back(engine::TraceWriter::snapshot(e, hooks).dump());
    }
    return trace;
}

TEST(DemoRun, SameSeedSameTraceAndThingsMove) {
    auto a = runDemo(7, 300);
    auto b = runDemo(7, 300);
    EXPECT_EQ(a, b);
    EXPECT_NE(a[10], a[200]);                                // the walker walks
    EXPECT_NE(a[100].find("Spark"), std::string::npos);      // the spawner spawns
    auto c = runDemo(8, 300);
    EXPECT_NE(a, c);  // spawn spread comes from the seed
}

}  // namespace
