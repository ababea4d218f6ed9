#pragma once
// Where the level is: loaded but not started, running, over, completed, or handling a death
// (the continue offer and the 1.5 s after a continue).
#include <string_view>

#include "engine/core/FieldCodec.hpp"

namespace game {

enum class GameState { Menu = 0, Playing = 1, Dead = 2, Finish = 3, Waiting = 4 };

// "Menu", "Playing", ... as content and the trace write it.
std::string_view toString(GameState state);

}  // namespace game

DUSK_ENUM_NAMES(game::GameState, {"Menu", game::GameState::Menu}, {"Playing", game::GameState::Playing},
                {"Dead", game::GameState::Dead}, {"Finish", game::GameState::Finish},
                {"Waiting", game::GameState::Waiting});
