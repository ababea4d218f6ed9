// Content/LoadLevelSized: building a 2,000-object scene file (parse, objects, components, fields,
// in-file references and template instances) as a scene load does.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/content/Assets.hpp"
#include "engine/content/ProjectSettings.hpp"
#include "engine/content/SceneManager.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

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
