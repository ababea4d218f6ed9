#pragma once
// A level as the game runs it, playing, with the character parked at its start; templates are
// placed into it by resource path.
#include <string>

#include "engine/app/CommandLine.hpp"
#include "engine/app/GameHooks.hpp"
#include "engine/content/Resources.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/storage/ActiveSettings.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GameRun.hpp"
#include "game/player/Player.hpp"

namespace bench {

constexpr float kDt = 1.0f / 60;

struct PlayingLevel {
    engine::LogCapture quiet;
    engine::Engine engine;
    game::Player* player = nullptr;
    bool ok = false;
    explicit PlayingLevel(int number) {
        engine::installSettings(engine::SettingsStore::openMemory());
        engine::RunOptions options;
        options.level = number;
        std::string error;
        engine::GameHooks hooks = game::makeGameHooks();
        if (!hooks.startLevel(engine, options, error)) return;
        for (int i = 0; i < 130; ++i) engine.frame(kDt);  // past the start panel: playing
        const game::GameManager* level = game::GameManager::Instance.get();
        player = level ? level->Player() : nullptr;
        ok = player && level->State() == game::GameState::Playing;
    }
    // A clone of the template at `path`, or null when there is none.
    engine::SceneObject* place(const char* path, engine::Vec3 at) {
        engine::Ref<engine::SceneObject> t = engine::Resources::of(engine).load(path);
        if (!t) return nullptr;
        return &engine.Instantiate(*t, at);
    }
};

}  // namespace bench
