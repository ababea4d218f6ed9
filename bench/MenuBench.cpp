// The main menu's cost: one frame (logic only, no drawing) with the world choice and its 30-button
// level map open, and one with the shop open, whose rows read the settings store every frame; and
// building "Playing" with Level Map 1 through its first frame, as a level button does.
#include <benchmark/benchmark.h>

#include "engine/content/ProjectSettings.hpp"
#include "engine/content/SceneManager.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/ActiveSettings.hpp"
#include "engine/storage/SettingsStore.hpp"
#include "game/core/GlobalValue.hpp"
#include "game/ui/MainMenuHomeScene.hpp"

namespace {

constexpr float kFrame = 1.0f / 60;

// The main menu, past its intro, with one panel open.
template <class Open>
void MenuFrame(benchmark::State& state, Open open) {
    engine::LogCapture quiet;
    engine::ProjectSettings::active();
    engine::installSettings(engine::SettingsStore::openMemory());
    game::GlobalValue::isFirstOpenMainMenu = false;
    engine::Engine engine;
    if (!engine::SceneManager::of(engine).LoadScene("MainMenu")) return state.SkipWithError("no MainMenu scene");
    for (int i = 0; i < 3; ++i) engine.frame(kFrame);
    game::MainMenuHomeScene* home = game::MainMenuHomeScene::Instance.get();
    if (!home) return state.SkipWithError("MainMenu has no MainMenuHomeScene");
    open(*home);
    engine.frame(kFrame);
    for (auto _ : state) engine.frame(kFrame);
}

void MapFrame(benchmark::State& state) { MenuFrame(state, [](game::MainMenuHomeScene& home) { home.OpenWorldChoose(); }); }
BENCHMARK(MapFrame)->Name("Menu/MapFrame");

void ShopFrame(benchmark::State& state) { MenuFrame(state, [](game::MainMenuHomeScene& home) { home.OpenShop(true); }); }
BENCHMARK(ShopFrame)->Name("Menu/ShopFrame");

void MenuToPlaying(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::ProjectSettings::active();
    engine::installSettings(engine::SettingsStore::openMemory());
    engine::Engine engine;
    engine::SceneManager& scenes = engine::SceneManager::of(engine);
    if (!scenes.LoadScene(0)) return state.SkipWithError("no first scene");
    game::GlobalValue::levelPlaying = 1;
    for (auto _ : state) {
        if (!scenes.LoadScene("Playing")) return state.SkipWithError("no Playing scene");
        engine.frame(kFrame);
    }
    game::GlobalValue::levelPlaying = -1;
}
BENCHMARK(MenuToPlaying)->Name("Scenes/MenuToPlaying")->Unit(benchmark::kMillisecond);

}  // namespace
