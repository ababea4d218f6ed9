#pragma once
// What the enemies add to a trace line. "enemies": one entry per enemy of every kind, listed from
// its creation until it is removed (inactive ones too), each with its name, position, health (hits
// left for a hit-counting walker, the one hit a monster has), state, whether it is dead, whether
// its object is active, whether a collider of its own is on ("hitbox") and the names of its state
// flags that are true ("flags"). Falling bullets and pathed shots join "projectiles" with their
// names, and "cannons" holds each cannon's last launch.
#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace game {

void addEnemyTrace(engine::Engine& engine, nlohmann::json& line);

}  // namespace game
