// Costs of the level's own machinery: one hand-out from the object pool, and one whole headless frame
// of a level played to the flag (no rendering: the first level, and the trap level 6), with the heap
// allocations it makes.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/content/ProjectSettings.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "game/common/SpawnSystemHelper.hpp"
#include "game/world/LevelReplay.hpp"
#include "support/AllocationCounter.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void getNextObject(benchmark::State& state) {
    engine::Engine engine;
    engine::ProjectSettings::install(engine, engine::ProjectSettings::defaults());
    engine::SceneObject& spark = engine.createObject("Spark", nullptr, &engine.templateScene());
    engine::Ref<engine::SceneObject> effect = &spark;
    auto* pool = engine.createObject("Pool").AddComponent<game::SpawnSystemHelper>();
    pool->objectsToPreload = {effect};
    pool->objectsToPreloadTimes = {16};
    engine.frame(kFrame);
    for (auto _ : state) benchmark::DoNotOptimize(game::SpawnSystemHelper::GetNextObject(effect, false));
}

// One frame of play, over whole runs of the level's completion timeline. The runs follow each other
// in one engine, after a first run that is not measured, as a player plays a level again: the
// engine's lists have grown to what the level needs, so the counter shows what play allocates.
void levelFrame(benchmark::State& state, int level) {
    engine::LogLevelScope quiet(engine::LogLevel::Error);
    engine::Engine engine;
    engine::ProjectSettings::install(engine, engine::ProjectSettings::defaults());
    testsupport::LevelReplay run(engine, level);
    std::string error;
    if (!run.start(error)) return state.SkipWithError(error.c_str());
    while (run.frame()) {
    }
    if (!run.finishedAtTheFlag()) return state.SkipWithError("the timeline no longer reaches the flag");
    if (!run.start(error)) return state.SkipWithError(error.c_str());
    uint64_t allocations = 0;
    int64_t runs = 0, allocatingFrames = 0;
    for (auto _ : state) {
        const uint64_t before = testsupport::allocationCount();
        const bool more = run.frame();
        const uint64_t made = testsupport::allocationCount() - before;
        allocations += made;
        allocatingFrames += made > 0;
        if (!more) {
            state.PauseTiming();
            if (!run.finishedAtTheFlag()) return state.SkipWithError("the timeline no longer reaches the flag");
            ++runs;
            if (!run.start(error)) return state.SkipWithError(error.c_str());
            state.ResumeTiming();
        }
    }
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["allocating frames"] = benchmark::Counter(static_cast<double>(allocatingFrames), benchmark::Counter::kAvgIterations);
    state.counters["runs"] = static_cast<double>(runs);
}

void level1Frame(benchmark::State& state) { levelFrame(state, 1); }
// The trap level: lasers cast every frame, swinging and falling traps, spears and a boulder.
void level6Frame(benchmark::State& state) { levelFrame(state, 6); }

BENCHMARK(getNextObject)->Name("Pool/GetNextObject")->Unit(benchmark::kMicrosecond);
BENCHMARK(level1Frame)->Name("Game/Level1Frame")->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(level6Frame)->Name("Game/Level6Frame")->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
