#pragma once
// What the menus, conversations and story scenes add to a trace line: the open panels, the map's
// page and the keyboard selection ("menu"), the buttons on screen with their centres in reference
// pixels ("buttons"), the conversation ("dialog") and the comic ("story"). Each appears only when
// its part is in the scene.
#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace game {

void addMenuTrace(engine::Engine& engine, nlohmann::json& line);

}  // namespace game
