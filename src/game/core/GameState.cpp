/*
 * Turns a GameState into its registered name, or "Unknown" when none matches.
 */
#include "game/core/GameState.hpp"

namespace game {

std::string_view toString(GameState state) {
    for (const auto& [name, value] : engine::EnumNames<GameState>::names())
        if (value == state) return name;
    return "Unknown";
}

}  // namespace game
