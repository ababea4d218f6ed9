/*
 * Carries out one run of the game and turns its outcome into an exit code. Checks that need no
 * engine come first: assets, content rules, the display. Then the engine gets its project
 * settings, seed, input, trace, settings store and, where pictures are needed, a renderer, before
 * a hook or the scene manager starts the first scene. One of two loops then advances frames: fixed
 * time without a window, real time with one. A content error string owned by runGame links the
 * parts: the scene manager's callback fills it, both loops stop on it, and it decides the exit
 * code.
 */
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "engine/app/GameHooks.hpp"
#include "engine/app/QuitRequest.hpp"
#include "engine/app/TraceWriter.hpp"
#include "engine/content/Assets.hpp"
#include "engine/content/ContentChecker.hpp"
#include "engine/content/ProjectSettings.hpp"
#include "engine/content/Resources.hpp"
#include "engine/content/SceneManager.hpp"
#include "engine/core/Engine.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TextFile.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputTimeline.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/services/Services.hpp"
#include "engine/storage/ActiveSettings.hpp"
#include "engine/storage/SettingsStore.hpp"

namespace engine {
namespace {

constexpr int kExitOk = 0;
constexpr int kExitCheckFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitContent = 3;
// At the default 60 frames a second this is 600 seconds, ten minutes of game time.
constexpr int kHeadlessFrameLimit = 36000;
constexpr int kTargetFps = 60;

int checkContent() {
    auto errors = ContentChecker::run();
    for (const auto& e : errors) std::printf("%s\n", e.c_str());
    std::printf("content check: %zu error%s\n", errors.size(), errors.size() == 1 ? "" : "s");
    return errors.empty() ? kExitOk : kExitCheckFailed;
}

// Why no window can be shown, or empty. SDL's dummy and offscreen drivers open "windows" nobody
// sees, so a run on them would go on unseen for ever.
std::string displayProblem() {
    // SDL counts the starts of a subsystem, so the quit below undoes just this one. A failed start
    // leaves nothing to undo, hence the early return.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return SDL_GetError();
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    std::string problem;
    if (driver.empty() || driver == "dummy" || driver == "offscreen") problem = "the video driver is \"" + driver + "\"";
    else if (SDL_GetNumVideoDisplays() < 1) problem = "no display is connected";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return problem;
}

// Writes the store kept back while another process held its file are retried between frames.
struct KeptSettingsRetry final : EngineSystem {
    void endFrame(Engine&) override { settings().retryKept(); }
    bool runsWhileSuspended() const override { return true; }
};

// Declared before the engine so it closes the store after the engine's teardown, which may still
// save: a clean exit writes what the store kept back and checkpoints its WAL.
struct SettingsCloser {
    // As a destructor this also runs when runGame returns early with an error once the closer is
    // declared.
    ~SettingsCloser() { installSettings(nullptr); }
};

std::filesystem::path saveDir(const RunOptions& options) {
    return options.saveDir ? std::filesystem::path(*options.saveDir) : SettingsStore::defaultSaveDir();
}

bool pressesKey(const InputTimeline& timeline, Key key) {
    for (const InputEvent& e : timeline.events())
        if (e.kind == InputEvent::Kind::Press && e.key == key) return true;
    return false;
}

// F11 and F12, from the keyboard or a timeline alike: fullscreen, and a screenshot in the save folder.
void developerKeys(Engine& engine, const RunOptions& options, Renderer* renderer) {
    // Both loops call this after each frame. Without a renderer, as in a headless run that keeps
    // no picture, neither key does anything.
    Input& input = Input::of(engine);
    if (input.getKeyDown(Key::F11) && renderer) renderer->toggleFullscreen();
    if (!input.getKeyDown(Key::F12) || !renderer) return;
    std::error_code ec;
    std::filesystem::create_directories(saveDir(options), ec);
    // The frame number keeps several screenshots of one run apart.
    auto file = saveDir(options) / ("screenshot-" + std::to_string(engine.time.frameCount) + ".png");
    if (renderer->saveScreenshot(file)) Log::info("screenshot saved to " + file.string());
}

// Fixed frame time, no window: ends after --frames, or when the level is over.
int headlessLoop(Engine& engine, const RunOptions& options, const GameHooks& hooks, Renderer* renderer,
                 const std::string& contentError) {
    // Each frame advances the game by the same step, 1/60 s at the default, however long it takes
    // to compute, so the machine's speed does not change the time the game sees.
    const float frameTime = 1.0f / static_cast<float>(options.fps);
    const int limit = options.frames.value_or(kHeadlessFrameLimit);
    int frames = 0;
    while (frames < limit) {
        engine.frame(frameTime);
        developerKeys(engine, options, renderer);
        ++frames;
        // Tested after counting, so the frame that failed or asked to quit is part of the total.
        if (!contentError.empty() || QuitRequest::requested(engine)) break;
        // With --frames the count is fixed, and the end of the level does not shorten it.
        if (!options.frames && hooks.runFinished && hooks.runFinished(engine)) break;
    }
    return frames;
}

// Real time, capped at 60 frames a second; the window's events feed the input devices.
int windowedLoop(Engine& engine, const RunOptions& options, Renderer& renderer, const std::string& contentError) {
    using Clock = std::chrono::steady_clock;
    const auto frameBudget = std::chrono::microseconds(1000000 / kTargetFps);
    Input& input = Input::of(engine);
    bool running = true, focused = true;
    int frames = 0;
    auto last = Clock::now();
    while (running && (!options.frames || frames < *options.frames)) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            // Only clears the flag: events queued behind the quit are still handled, and a focused
            // window runs one more frame before the loop condition is tested.
            if (event.type == SDL_QUIT) running = false;
            if (event.type == SDL_WINDOWEVENT) {
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focused = false;
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused = true;
            }
            input.handleSdlEvent(event);
        }
        auto now = Clock::now();
        float seconds = std::chrono::duration<float>(now - last).count();
        last = now;
        // Events are polled before this on each pass, so regained focus or a quit is noticed after
        // about 50 ms.
        if (!focused) {
            // Paused while in the background: no frames, no time.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            // Moves the clock past the sleep; otherwise the first frame after focus returns would
            // count about 50 ms of the pause as play.
            last = Clock::now();
            continue;
        }
        engine.frame(seconds);
        developerKeys(engine, options, &renderer);
        ++frames;
        if (!contentError.empty() || QuitRequest::requested(engine)) break;
        // Sleeps off what is left of the budget of 1000000 / 60 = 16666 microseconds: a frame that
        // took 10000 waits 6666 more, and one over budget does not wait.
        auto spent = Clock::now() - now;
        if (spent < frameBudget) std::this_thread::sleep_for(frameBudget - spent);
    }
    return frames;
}

}  // namespace

int runGame(const RunOptions& options, const GameHooks& hooks) {
    Log::setMinimumLevel(options.logLevel);
    if (options.help) {
        std::fputs(CommandLine::usage(), stdout);
        std::fputs(CommandLine::help(), stdout);
        return kExitOk;
    }
    {
        std::string error;
        auto assets = locateAssets(options.assets, error);
        if (!assets) {
            std::fprintf(stderr, "duskrunner: %s\n", error.c_str());
            // A folder named on the command line is a usage error (2); failing to find one without
            // it is a content error (3).
            return options.assets ? kExitUsage : kExitContent;
        }
        setAssetRoot(*assets);
    }
    if (options.checkContent) return checkContent();
    // startLevel is called further down without another test, so this check has to stay ahead of
    // that call.
    if ((options.level || options.levelFile) && !hooks.startLevel) {
        std::fprintf(stderr, "duskrunner: --level and --level-file need the level scene, which this build does not have yet\n");
        return kExitUsage;
    }
    if (options.levelFile) {
        std::string why;
        // The text itself is not kept. Reading it here makes an unreadable file end with 2, where
        // a problem found by the content check ends with 1.
        if (!readTextFile(*options.levelFile, why)) {
            std::fprintf(stderr, "duskrunner: %s: %s\n", options.levelFile->c_str(), why.c_str());
            return kExitUsage;
        }
    }
    // A level file or scene named on the command line is held to the content rules first.
    if (options.levelFile || options.scene) {
        auto problems = options.levelFile ? ContentChecker::checkLevelFile(*options.levelFile)
                                          : ContentChecker::checkScene(*options.scene);
        for (const auto& p : problems) std::fprintf(stderr, "duskrunner: %s\n", p.c_str());
        if (!problems.empty()) return kExitCheckFailed;
    }
    if (!options.headless) {
        // Probed before the engine and the settings store exist, so a machine without a display
        // gets its message early.
        if (std::string problem = displayProblem(); !problem.empty()) {
            std::fprintf(stderr, "duskrunner: no display to open a window on (%s); run with --headless\n", problem.c_str());
            return kExitUsage;
        }
    }

    SettingsCloser settingsCloser;
    Engine engine;
    {
        std::string error;
        auto project = ProjectSettings::load(assetRoot() / "project.json", error);
        if (!project) {
            std::fprintf(stderr, "duskrunner: %s\n", error.c_str());
            return kExitContent;
        }
        ProjectSettings::install(engine, std::move(*project));
    }
    // Seeded before the setup hook and the first scene, so what they draw from engine.random
    // follows from the seed too.
    engine.random.seed(options.seed);
    Input& input = Input::of(engine);
    bool timelineScreenshots = false;
    {
        std::string error;
        if (options.input) {
            auto timeline = InputTimeline::load(*options.input, error);
            if (!timeline) {
                std::fprintf(stderr, "duskrunner: %s\n", error.c_str());
                return kExitUsage;
            }
            // Has to come before the move below gives the timeline away. A headless run uses the
            // answer to decide whether it needs a renderer.
            timelineScreenshots = pressesKey(*timeline, Key::F12);
            input.play(std::move(*timeline));
        }
        if (options.record && !input.startRecording(*options.record, error)) {
            std::fprintf(stderr, "duskrunner: %s\n", error.c_str());
            return kExitUsage;
        }
    }
    if (options.trace && !engine.addSystem<TraceWriter>(*options.trace, hooks).ok()) {
        std::fprintf(stderr, "duskrunner: cannot write the trace file %s\n", options.trace->c_str());
        return kExitUsage;
    }
    // The store opens before the first scene loads; a damaged or unwritable one is logged and
    // replaced, never a reason to stop.
    installSettings(SettingsStore::openFile(saveDir(options)));
    engine.addSystem<KeptSettingsRetry>();
    Services::of(engine).useDesktop({saveDir(options), options.headless, options.openLink});

    Renderer* renderer = nullptr;
    if (!options.headless) {
        SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
        renderer = &engine.addSystem<Renderer>(engine, RenderMode::Windowed);
        if (renderer->headless()) return kExitUsage;  // the renderer said why
        engine.addSystem<AudioSystem>(engine, AudioSystem::Output::Device);
    } else if (options.screenshot || timelineScreenshots) {
        // Headless runs draw only the picture they keep.
        renderer = &engine.addSystem<Renderer>(engine, RenderMode::Headless);
        renderer->setDrawEveryFrame(false);
    }

    SceneManager& scenes = SceneManager::of(engine);
    Resources::of(engine);
    std::string contentError;
    // A scene can also fail to load in mid-run, when no return value reaches this function, so the
    // message is kept here for the loops to test after each frame. Set before the setup hook and
    // the first load, so that errors there are caught too; a later error replaces an earlier one.
    scenes.onLoadError = [&contentError](const std::string& error) { contentError = error; };
    if (hooks.setup) hooks.setup(engine);

    if (options.level || options.levelFile) {
        std::string error;
        if (!hooks.startLevel(engine, options, error)) {
            std::fprintf(stderr, "duskrunner: %s\n", error.c_str());
            return kExitContent;
        }
    } else if (options.scene && hooks.startScene) {
        std::string error;
        if (!hooks.startScene(engine, *options.scene, error)) return kExitContent;  // the scene loader logged why
    } else {
        bool started = options.scene ? scenes.LoadScene(*options.scene) : scenes.LoadScene(0);
        // The hook branches test only the hook's answer. If a load error was recorded but the hook
        // returned true, the loop still runs a frame before it stops, and the run ends with 3.
        if (!started || !contentError.empty()) return kExitContent;  // the scene loader logged why
    }

    const bool windowed = !options.headless;
    // A windowed run gets this far only with a renderer, so it can be dereferenced; a headless run
    // may pass null.
    int frames = windowed ? windowedLoop(engine, options, *renderer, contentError)
                          : headlessLoop(engine, options, hooks, renderer, contentError);

    // The renderer logs why a screenshot could not be written.
    const bool shotFailed = options.screenshot && (!renderer || !renderer->saveScreenshot(*options.screenshot));
    // The summary goes to stdout while this function's error messages go to stderr, so a script
    // can read the line as JSON. Its "error" field is there only after a failed load.
    if (!windowed) {
        nlohmann::json summary = TraceWriter::snapshot(engine, hooks);
        summary["frames"] = frames;
        if (!contentError.empty()) summary["error"] = contentError;
        std::printf("%s\n", summary.dump().c_str());
    }
    // A run whose frames all went well still ends with 3 if the requested screenshot could not be
    // written.
    return contentError.empty() && !shotFailed ? kExitOk : kExitContent;
}

}  // namespace engine
