// Costs of the level's own machinery: one hand-out from the object pool, and one whole headless frame
// of the first level with the character running (no rendering).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/app/CommandLine.hpp"
#include "engine/content/ProjectSettings.hpp"
#include "engine/content/Resources.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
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

void level1Frame(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::installSettings(engine::SettingsStore::openMemory());
    engine::Engine engine;
    engine::ProjectSettings::install(engine, engine::ProjectSettings::defaults());
    if (!engine::Resources::resolve(game::LevelManager::LevelMapPath(1)))
        return state.SkipWithError("no \"Level Map 1\" in the assets yet");
    engine::RunOptions options;
    options.level = 1;
    std::string error;
    engine::GameHooks hooks = game::makeGameHooks();
    if (!hooks.startLevel(engine, options, error)) return state.SkipWithError(error.c_str());
    // Past the start panel's two seconds, so the frames measured are frames of play.
    for (int i = 0; i < 150; ++i) engine.frame(kFrame);
    const game::GameManager* level = game::GameManager::Instance.get();
    if (!level || level->State() != game::GameState::Playing) return state.SkipWithError("the level did not start");
    // Running right: the mover, the camera and the animation all work every frame.
    engine::Input::of(engine).queueKey(engine::Key::Right, true, engine::Input::Source::Script);
    for (auto _ : state) engine.frame(kFrame);
}

BENCHMARK(getNextObject)->Name("Pool/GetNextObject")->Unit(benchmark::kMicrosecond);
BENCHMARK(level1Frame)->Name("Game/Level1Frame")->Unit(benchmark::kMicrosecond);

}  // namespace
