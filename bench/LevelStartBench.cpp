// Starting a level as `duskrunner --level 1` does, audio included: the first scene's survivors,
// "Playing" with Level Map 1 built, and its first frame. Content/LevelStart is a process's first
// start: every scene and template parsed, every sound and the music loaded (made or read from the
// disk cache) for a sound device, as a player's start does (SDL's silent driver will do);
// Content/LevelStartCached is a later start in the same process; Content/LevelStartHeadless starts
// afresh with no device, so no samples are made at all.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/app/CommandLine.hpp"
#include "engine/audio/AudioClipLibrary.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/content/JsonDocumentCache.hpp"
#include "engine/content/ProjectSettings.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/ActiveSettings.hpp"
#include "engine/storage/SettingsStore.hpp"
#include "game/core/GameRun.hpp"

namespace {

constexpr float kFrame = 1.0f / 60;

// One start to the first frame, timed; the engine is made and torn down outside the timing.
void startOnce(benchmark::State& state, bool fresh, engine::AudioSystem::Output output) {
    state.PauseTiming();
    if (fresh) {
        engine::AudioClipLibrary::clear();
        engine::JsonDocumentCache::clear();
    }
    auto engine = std::make_unique<engine::Engine>();
    engine::ProjectSettings::install(*engine, engine::ProjectSettings::defaults());
    engine->addSystem<engine::AudioSystem>(*engine, output);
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

void levelStart(benchmark::State& state, bool fresh, engine::AudioSystem::Output output) {
    engine::LogCapture quiet;
    engine::installSettings(engine::SettingsStore::openMemory());
    for (auto _ : state) startOnce(state, fresh, output);
}

void heard(benchmark::State& state) { levelStart(state, true, engine::AudioSystem::Output::Device); }
void heardCached(benchmark::State& state) { levelStart(state, false, engine::AudioSystem::Output::Device); }
void headless(benchmark::State& state) { levelStart(state, true, engine::AudioSystem::Output::Headless); }

BENCHMARK(heard)->Name("Content/LevelStart")->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(heardCached)->Name("Content/LevelStartCached")->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(headless)->Name("Content/LevelStartHeadless")->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace
