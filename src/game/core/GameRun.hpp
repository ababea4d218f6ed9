#pragma once
// How the executable runs the game: starting a level from the command line (--level N,
// --level-file PATH), the game's fields of each trace line, and when a headless run is over.
#include <vector>

#include "engine/app/GameHooks.hpp"

namespace game {

engine::GameHooks makeGameHooks();
// The level numbers that have a level map in the assets, in order.
std::vector<int> existingLevels();

}  // namespace game
