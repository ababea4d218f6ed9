#pragma once
// What the game plugs into the engine's runner. Every hook is optional.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/app/CommandLine.hpp"

namespace engine {

class Engine;

struct GameHooks {
    // Once the engine exists, before the first scene loads.
    std::function<void(Engine&)> setup;
    // Starts a run for --level / --level-file. False with `error` set when that level cannot be
    // started (the runner exits 3). Without this hook those options exit 2.
    std::function<bool(Engine&, const RunOptions&, std::string& error)> startLevel;
    // Starts a run for --scene NAME (the first scene's lasting objects first, say). False with
    // `error` set when it cannot (the runner exits 3). Without it the scene simply loads.
    std::function<bool(Engine&, const std::string& scene, std::string& error)> startScene;
    // Adds the game's fields (state, level, player, coins, ...) to a trace line and the summary.
    std::function<void(Engine&, nlohmann::json&)> traceFields;
    // True once the level has ended; a headless run without --frames stops there.
    std::function<bool(Engine&)> runFinished;
};

// Runs the executable with parsed options; returns the process exit code (0, 1, 2 or 3).
int runGame(const RunOptions& options, const GameHooks& hooks);

}  // namespace engine
