#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/app/GameHooks.hpp"
#include "engine/app/TraceWriter.hpp"
#include "engine/content/ContentChecker.hpp"
#include "engine/content/ProjectSettings.hpp"
#include "engine/content/Resources.hpp"
#include "engine/content/SceneManager.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

namespace engine {
namespace {

constexpr int kExitOk = 0;
constexpr int kExitCheckFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitContent = 3;
constexpr int kHeadlessFrameLimit = 36000;

int checkContent() {
    auto errors = ContentChecker::run();
    for (const auto& e : errors) std::printf("%s\n", e.c_str());
    std::printf("content check: %zu error%s\n", errors.size(), errors.size() == 1 ? "" : "s");
    return errors.empty() ? kExitOk : kExitCheckFailed;
}

}  // namespace

int runGame(const RunOptions& options, const GameHooks& hooks) {
    if (options.help) {
        std::fputs(CommandLine::usage(), stdout);
        return kExitOk;
    }
    if (options.checkContent) return checkContent();
    if ((options.level || options.levelFile) && !hooks.startLevel) {
        std::fprintf(stderr, "duskrunner: --level and --level-file need the level scene, which this build does not have yet\n");
        return kExitUsage;
    }

    {
        std::string error;
        auto project = ProjectSettings::load(std::filesystem::path(DUSKRUNNER_ASSET_DIR) / "project.json", error);
        if (!project) {
            std::fprintf(stderr, "duskrunner: %s\n", error.c_str());
            return kExitContent;
        }
        ProjectSettings::install(std::move(*project));
    }

    Engine engine;
    engine.random.seed(options.seed);
    SceneManager& scenes = SceneManager::of(engine);
    Resources::of(engine);
    std::string contentError;
    scenes.onLoadError = [&contentError](const std::string& error) { contentError = error; };
    if (options.trace) {
        TraceWriter& trace = engine.addSystem<TraceWriter>(*options.trace, hooks);
        if (!trace.ok()) {
            std::fprintf(stderr, "duskrunner: cannot write the trace file %s\n", options.trace->c_str());
            return kExitUsage;
        }
    }
    if (hooks.setup) hooks.setup(engine);

    if (options.level || options.levelFile) {
        std::string error;
        if (!hooks.startLevel(engine, options, error)) {
            std::fprintf(stderr, "duskrunner: %s\n", error.c_str());
            return kExitContent;
        }
    } else {
        bool started = options.scene ? scenes.LoadScene(*options.scene) : scenes.LoadScene(0);
        if (!started || !contentError.empty()) {
            std::fprintf(stderr, "duskrunner: %s\n", scenes.lastError().c_str());
            return kExitContent;
        }
    }

    const float frameTime = 1.0f / static_cast<float>(options.fps);
    const int limit = options.frames.value_or(kHeadlessFrameLimit);
    int frames = 0;
    while (frames < limit) {
        engine.frame(frameTime);
        ++frames;
        if (!contentError.empty()) break;
        if (!options.frames && hooks.runFinished && hooks.runFinished(engine)) break;
    }

    nlohmann::json summary = TraceWriter::snapshot(engine, hooks);
    summary["frames"] = frames;
    if (!contentError.empty()) summary["error"] = contentError;
    std::printf("%s\n", summary.dump().c_str());
    return contentError.empty() ? kExitOk : kExitContent;
}

}  // namespace engine
