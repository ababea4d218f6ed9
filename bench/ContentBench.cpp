// Content costs: building a 2,000-object scene file (parse, objects, components, fields, in-file
// references and template instances) as a scene load does; loading and unloading wide levels.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "WideLevel.hpp"
#include "engine/content/Assets.hpp"
#include "engine/content/Resources.hpp"
#include "engine/content/ProjectSettings.hpp"
#include "engine/content/SceneManager.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/CompositeCollider.hpp"

namespace {

namespace fs = std::filesystem;

// 1,000 plain objects with a demo component and 1,000 template instances with overrides.
std::string sceneText() {
    nlohmann::json objects = nlohmann::json::array();
    for (int i = 0; i < 1000; ++i) {
        objects.push_back({{"name", "Walker" + std::to_string(i)},
                           {"position", {i * 0.5, (i % 7) * 1.0}},
                           {"components", {{{"type", "DemoPatrol"}, {"pointA", {0, 0}}, {"pointB", {2, 0}}, {"speed", 1.5}}}}});
        objects.push_back({{"template", "Bench/Spark"},
                           {"name", "Spark" + std::to_string(i)},
                           {"position", {i * 0.5, 3}},
                           {"set", {{"DemoPatrol", {{"speed", 2}}}}}});
    }
    return nlohmann::json{{"objects", objects}}.dump();
}

void LoadLevelSized(benchmark::State& state) {
    const fs::path previous = engine::assetRoot();
    engine::ProjectSettings::active();
    const fs::path root = fs::temp_directory_path() / "duskrunner-bench-content";
    fs::create_directories(root / "Scenes");
    fs::create_directories(root / "Templates/Bench");
    std::ofstream(root / "Scenes/Demo.json") << sceneText();
    std::ofstream(root / "Templates/Bench/Spark.json")
        << R"({"name": "Spark", "components": [{"type": "DemoPatrol", "pointB": [0, 3]}, {"type": "TraceMarker"}]})";
    engine::setAssetRoot(root);
    engine::LogCapture quiet;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<engine::Engine>();
        state.ResumeTiming();
        if (!engine::SceneManager::of(*engine).LoadScene("Demo")) state.SkipWithError("the scene did not load");
        benchmark::DoNotOptimize(engine->activeScene().objects().size());
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    engine::setAssetRoot(previous);
    fs::remove_all(root);
}

}  // namespace

BENCHMARK(LoadLevelSized)->Name("Content/LoadLevelSized")->Unit(benchmark::kMillisecond);

namespace {

// A wide copy of Level Map 1 in a fresh engine: the template read and built, the level cloned and
// its first frame run (the tilemap's colliders and tiles are made then).
std::unique_ptr<engine::Engine> loadWide(const bench::WideLevel& level) {
    auto engine = std::make_unique<engine::Engine>();
    engine::ProjectSettings::install(*engine, engine::ProjectSettings::defaults());
    engine::Ref<engine::SceneObject> map = engine::Resources::of(*engine).loadFile(level.file());
    if (!map) return nullptr;
    engine->Instantiate(*map);
    engine->frame(1.0f / 60);
    // Only a level whose ground stands counts.
    if (engine->FindObjectsOfType<engine::CompositeCollider>().empty()) return nullptr;
    return engine;
}

// Loading and tearing down Level Map 1 grown to `range(0)` times its width.
void LoadLevelWide(benchmark::State& state) {
    engine::LogCapture quiet;
    const bench::WideLevel level(static_cast<int>(state.range(0)));
    if (level.file().empty()) return state.SkipWithError("no \"Level Map 1\" in the assets");
    for (auto _ : state) {
        auto engine = loadWide(level);
        if (!engine) return state.SkipWithError("the wide level did not load");
        engine.reset();
    }
}

// Unloading a loaded level (every object, collider and Box2D body of it) at 1 and 16 times the width.
void Teardown(benchmark::State& state) {
    engine::LogCapture quiet;
    const bench::WideLevel level(static_cast<int>(state.range(0)));
    if (level.file().empty()) return state.SkipWithError("no \"Level Map 1\" in the assets");
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = loadWide(level);
        if (!engine) return state.SkipWithError("the wide level did not load");
        state.ResumeTiming();
        engine.reset();
    }
}

}  // namespace

BENCHMARK(LoadLevelWide)->Name("Content/LoadLevelWide")->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(Teardown)->Name("Content/Teardown1")->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Teardown)->Name("Content/Teardown16")->Arg(16)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
