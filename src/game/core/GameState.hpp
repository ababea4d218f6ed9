#pragma once
// Where the level is: loaded but not started, running, over, completed, or handling a death
// (the continue offer and the 1.5 s after a continue).
#include <string_view>

#include "engine/core/FieldCodec.hpp"

namespace game {

enum class GameState { Menu = 0, Playing = 1, Dead = 2, Finish = 3, Waiting = 4 };

}  // namespace game

DUSK_ENUM_NAMES(game::GameState, {"Menu", game::GameState::Menu}, {"Playing", game::GameState::Playing},
                {"Dead", game::GameState::Dead}, {"Finish", game::GameState::Finish},
                {"Waiting", game::GameState::Waiting});

namespace game {

// "Menu", "Playing", ... as content and the trace write it.
inline std::string_view toString(GameState state) {
    for (const auto& [name, value] : engine::EnumNames<GameState>::names())
        if (value == state) return name;
    return "Unknown";
}

}  // namespace game
