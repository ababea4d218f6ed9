#pragma once
// The trace's view of shooters and monsters: the one-hit monsters, mines and the chaser join
// `enemies` (listed while inactive too, until removed), falling bullets and pathed shots join
// `projectiles`, and `cannons` holds each cannon's last launch.
#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}  // namespace engine

namespace game {

void addShooterTrace(engine::Engine& engine, nlohmann::json& line);

}  // namespace game
