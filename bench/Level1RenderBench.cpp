// Drawing Level Map 1 as the game does: the "Playing" scene at the level's start, rendered offscreen
// by SDL's software renderer at 1280x720 every frame. The camera is held still (its follower off), at
// the default size, at the zoom zone's size (6.5, not a whole number of screen pixels per art
// pixel), and at the default size without the four parallax layers.
#include <benchmark/benchmark.h>

#include "engine/app/CommandLine.hpp"
#include "engine/content/ProjectSettings.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/storage/ActiveSettings.hpp"
#include "engine/storage/SettingsStore.hpp"
#include "game/camera/CameraFollow.hpp"
#include "game/core/GameRun.hpp"

namespace {

constexpr float kFrame = 1.0f / 60;

void renderLevel1(benchmark::State& state, float cameraSize, bool backdrop) {
    engine::LogCapture quiet;
    engine::installSettings(engine::SettingsStore::openMemory());
    engine::Engine engine;
    engine::ProjectSettings::install(engine, engine::ProjectSettings::defaults());
    engine::Renderer& renderer = engine.addSystem<engine::Renderer>(engine, engine::RenderMode::Headless);
    if (!renderer.ok()) return state.SkipWithError("no offscreen target");
    engine::RunOptions options;
    options.level = 1;
    std::string error;
    if (!game::makeGameHooks().startLevel(engine, options, error)) return state.SkipWithError(error.c_str());
    for (int i = 0; i < 10; ++i) engine.frame(kFrame);
    engine::Camera* camera = engine.FindObjectOfType<engine::Camera>();
    if (!camera) return state.SkipWithError("the level has no camera");
    if (auto* follow = engine.FindObjectOfType<game::CameraFollow>()) follow->setEnabled(false);
    camera->orthographicSize = cameraSize;
    if (!backdrop) {
        engine::SceneObject* layers = engine.Find("Backdrop");
        if (!layers) return state.SkipWithError("Level Map 1 has no \"Backdrop\"");
        layers->SetActive(false);
    }
    const int before = renderer.framesDrawn();
    for (auto _ : state) engine.frame(kFrame);
    if (renderer.framesDrawn() - before != static_cast<int>(state.iterations())) state.SkipWithError("frames went undrawn");
}

void level1(benchmark::State& state) { renderLevel1(state, 5, true); }
void level1Zoomed(benchmark::State& state) { renderLevel1(state, 6.5f, true); }
void level1NoBackdrop(benchmark::State& state) { renderLevel1(state, 5, false); }

BENCHMARK(level1)->Name("Render/Level1")->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(level1Zoomed)->Name("Render/Level1Zoomed")->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(level1NoBackdrop)->Name("Render/Level1NoBackdrop")->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace
