#pragma once
// A level played by its committed completion timeline, as `duskrunner --level N --headless --input
// tests/data/levelN_finish.txt` plays it, and started again in the same engine as often as wanted
// (the way a player comes back to a level). From the second run on, the engine's own lists have
// grown to what the level needs: what a frame allocates then is the frame's doing.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/CommandLine.hpp"
#include "engine/app/GameHooks.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputTimeline.hpp"
#include "engine/storage/ActiveSettings.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GameRun.hpp"

namespace testsupport {

class LevelReplay {
public:
    static constexpr float kFrame = 1.0f / 60;
    // The start panel's two seconds: what follows is play.
    static constexpr int kStartFrames = 150;

    // `engine` has its project settings.
    LevelReplay(engine::Engine& engine, int level) : engine_(engine), level_(level) {}

    // Starts the level with its timeline from the first line, the seed and an empty store of a
    // fresh install (a run's saves, such as the advert counter, would change the next one), and
    // plays the start panel; false with `error` set when the level does not reach play.
    bool start(std::string& error) {
        if (!timeline_) {
            const auto file = std::filesystem::path(DUSKRUNNER_SOURCE_DIR) / "tests/data" /
                              ("level" + std::to_string(level_) + "_finish.txt");
            timeline_ = engine::InputTimeline::load(file, error);
            if (!timeline_) return false;
        }
        engine::Input& input = engine::Input::of(engine_);
        if (engine_.time.frameCount > 0) {
            // Keys the last run left held go up first, in a frame of their own.
            for (const engine::InputEvent& e : timeline_->events())
                if (e.kind == engine::InputEvent::Kind::Press) input.queueKey(e.key, false, engine::Input::Source::Script);
            engine_.frame(kFrame);
        }
        // The timeline counts frames from the run's start.
        std::vector<engine::InputEvent> events = timeline_->events();
        for (engine::InputEvent& e : events) e.frame += engine_.time.frameCount;
        input.play(engine::InputTimeline(std::move(events)));
        engine_.random.seed(0);
        engine_.time.timeScale = 1;
        engine::installSettings(engine::SettingsStore::openMemory());
        engine::RunOptions options;
        options.level = level_;
        if (!hooks_.startLevel(engine_, options, error)) return false;
        for (int i = 0; i < kStartFrames; ++i) engine_.frame(kFrame);
        if (!game::GameManager::Instance || game::GameManager::Instance->State() != game::GameState::Playing) {
            error = "level " + std::to_string(level_) + " did not start";
            return false;
        }
        return true;
    }
    // One frame; false once the run is over.
    bool frame() {
        engine_.frame(kFrame);
        return !hooks_.runFinished(engine_);
    }
    bool finishedAtTheFlag() const {
        const game::GameManager* level = game::GameManager::Instance.get();
        return level && level->State() == game::GameState::Finish;
    }

private:
    engine::Engine& engine_;
    const int level_;
    engine::GameHooks hooks_ = game::makeGameHooks();
    std::optional<engine::InputTimeline> timeline_;
};

}  // namespace testsupport
