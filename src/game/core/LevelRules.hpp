#pragma once
// What the content check asks of a character that plays in the levels (the one placed in a level
// map, or one the player can pick): its pooled effects are preloaded by the level scene.
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace game {

class Player;

void CheckLevelCharacter(engine::Engine& engine, const Player& player, const std::string& file,
                         std::vector<std::string>& errors);

}  // namespace game
