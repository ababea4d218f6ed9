// Costs of the level's own machinery: one hand-out from the object pool, and one whole headless frame
// of a level played to the flag (no rendering: the first level, and the trap level 6), with the heap
// allocations it makes.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "AllocationCounter.hpp"

#include "engine/app/CommandLine.hpp"
#include "engine/content/ProjectSettings.hpp"
#include "engine/content/Resources.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputTimeline.hpp"
#include "engine/storage/ActiveSettings.hpp"
#include "game/common/SpawnSystemHelper.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GameRun.hpp"
#include "game/core/LevelManager.hpp"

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

// A level played from the start to the flag by its committed completion timeline, as
// `duskrunner --level N --headless --input tests/data/levelN_finish.txt` plays it.
class LevelRun {
public:
    LevelRun(int map, std::string& error) {
        engine::ProjectSettings::install(engine_, engine::ProjectSettings::defaults());
        auto timeline = engine::InputTimeline::load(std::filesystem::path(DUSKRUNNER_SOURCE_DIR) / "tests/data" /
                                                        ("level" + std::to_string(map) + "_finish.txt"),
                                                    error);
        if (!timeline) return;
        engine::Input::of(engine_).play(std::move(*timeline));
        engine::RunOptions options;
        options.level = map;
        if (!hooks_.startLevel(engine_, options, error)) return;
        // Past the start panel's two seconds: what follows is play.
        for (int i = 0; i < kStartFrames; ++i) engine_.frame(kFrame);
        const game::GameManager* level = game::GameManager::Instance.get();
        if (!level || level->State() != game::GameState::Playing) error = "the level did not start";
    }
    // One frame; false once the run is over.
    bool frame() {
        engine_.frame(kFrame);
        return !hooks_.runFinished(engine_);
    }
    bool finishedAtTheFlag() const {
        const game::GameManager* level = game::GameManager::Instance.get();
        return level && level->State() == game::GameState::Finish;
    }

private:
    static constexpr int kStartFrames = 150;
    engine::GameHooks hooks_ = game::makeGameHooks();
    engine::Engine engine_;
};

// One frame of play, over the whole run; a finished run starts again (outside the timing).
void levelFrame(benchmark::State& state, int level) {
    engine::LogCapture quiet;
    engine::installSettings(engine::SettingsStore::openMemory());
    std::string error;
    auto run = std::make_unique<LevelRun>(level, error);
    if (!error.empty()) return state.SkipWithError(error.c_str());
    uint64_t allocations = 0;
    int64_t runs = 0, allocatingFrames = 0;
    for (auto _ : state) {
        const uint64_t before = bench::allocationCount();
        const bool more = run->frame();
        const uint64_t made = bench::allocationCount() - before;
        allocations += made;
        allocatingFrames += made > 0;
        if (!more) {
            state.PauseTiming();
            if (!run->finishedAtTheFlag()) return state.SkipWithError("the timeline no longer reaches the flag");
            ++runs;
            run.reset();
            run = std::make_unique<LevelRun>(level, error);
            state.ResumeTiming();
        }
    }
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    // Frames that allocated at all: the events of play (effects taken from the pool), not its steady state.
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
