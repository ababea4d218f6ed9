// Starting a level as `duskrunner --level 1` does, audio included: the first scene's survivors,
// "Playing" with Level Map 1 built, and its first frame. Content/LevelStart makes every sound and
// the music afresh; Content/LevelStartCached is a later start in the same process.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/CommandLine.hpp"
#include "engine/audio/AudioClipLibrary.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/content/ProjectSettings.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/ActiveSettings.hpp"
#include "engine/storage/SettingsStore.hpp"
#include "game/core/GameRun.hpp"

namespace {

constexpr float kFrame = 1.0f / 60;

// One start to the first frame, timed; the engine is made and torn down outside the timing.
void startOnce(benchmark::State& state, bool freshClips) {
    state.PauseTiming();
    if (freshClips) engine::AudioClipLibrary::clear();
    auto engine = std::make_unique<engine::Engine>();
    engine::ProjectSettings::install(*engine, engine::ProjectSettings::defaults());
    engine::AudioSystem::of(*engine);
    engine::RunOptions options;
    options.level = 1;
    std::string error;
    engine::GameHooks hooks = game::makeGameHooks();
    state.ResumeTiming();
    if (!hooks.startLevel(*engine, options, error)) return state.SkipWithError(error.c_str());
    engine->frame(kFrame);
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
}

void levelStart(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::installSettings(engine::SettingsStore::openMemory());
    for (auto _ : state) startOnce(state, true);
}

void levelStartCached(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::installSettings(engine::SettingsStore::openMemory());
    for (auto _ : state) startOnce(state, false);
}

BENCHMARK(levelStart)->Name("Content/LevelStart")->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(levelStartCached)->Name("Content/LevelStartCached")->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace
