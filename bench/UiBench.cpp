// The head-up display's frame with nothing changed (it should cost a few store reads and allocate
// nothing) and one pass of the activity culler over 2,000 watched objects.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/app/CommandLine.hpp"
#include "engine/content/ProjectSettings.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/ActiveSettings.hpp"
#include "support/AllocationCounter.hpp"
#include "game/common/SetActiveObjInRange.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GameRun.hpp"
#include "game/player/Player.hpp"
#include "game/ui/Menu_GUI.hpp"


namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Starts level 1 on an in-memory settings store and calls the display's Update directly, so the
// rest of the frame stays out of the timing.
void hudFrame(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::installSettings(engine::SettingsStore::openMemory());
    engine::Engine engine;
    engine::ProjectSettings::install(engine, engine::ProjectSettings::defaults());
    engine::RunOptions options;
    options.level = 1;
    std::string error;
    if (!game::makeGameHooks().startLevel(engine, options, error)) return state.SkipWithError(error.c_str());
    // 150 frames at 1/60 s play 2.5 seconds of the level before the display is looked up and
    // tested for being active.
    for (int i = 0; i < 150; ++i) engine.frame(kFrame);
    game::Menu_GUI* hud = game::Menu_GUI::Instance.get();
    if (!hud || !hud->isActiveAndEnabled()) return state.SkipWithError("no head-up display showing");
    // One update outside the timed loop takes up whatever changed since the last frame. The
    // allocation count is read after it, so only repeat updates are counted.
    hud->Update();
    const uint64_t before = testsupport::allocationCount();
    for (auto _ : state) hud->Update();
    // A total over the whole timed loop, not a figure per iteration.
    state.counters["allocations"] = static_cast<double>(testsupport::allocationCount() - before);
}

// No level is loaded here: the level controller gets its player and its Playing state by hand.
void culler(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::Engine engine;
    engine::ProjectSettings::install(engine, engine::ProjectSettings::defaults());
    engine::SceneObject& runner = engine.createObject("Runner");
    game::Player* player = runner.AddComponent<game::Player>();
    auto* level = engine.createObject("GameManager").AddComponent<game::GameManager>();
    level->Player(player);
    level->State(game::GameState::Playing);
    engine::SceneObject& container = engine.createObject("Decorations");
    // Five rows of 400, half a unit apart: prop 799 stands at x 199.5, y 1.
    for (int i = 0; i < 2000; ++i)
        engine.createObject("Prop", &container).transform().setPosition({static_cast<float>(i % 400) * 0.5f, static_cast<float>(i / 400), 0});
    auto* cull = container.AddComponent<game::SetActiveObjInRange>();
    engine.frame(kFrame);
    // The character walks along the props, so some wake and some sleep on every pass.
    float x = 0;
    for (auto _ : state) {
        // The walk covers x from 0 to 200.5, just past the last prop at 199.5, then starts again
        // at 0.
        x = x > 200 ? 0 : x + 0.5f;
        runner.transform().setPosition({x, 0, 0});
        cull->CheckDistance();
    }
}

BENCHMARK(hudFrame)->Name("Ui/HudFrame")->Unit(benchmark::kMicrosecond);
BENCHMARK(culler)->Name("Behaviours/Culler")->Unit(benchmark::kMicrosecond);

}  // namespace
