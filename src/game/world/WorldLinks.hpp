#pragma once
// How level objects reach the character and the pieces around them: one place per call.
#include <string_view>

#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Collider;
class Component;
class SceneObject;
}  // namespace engine

namespace game {

class Player;

namespace WorldLinks {

// The level's character, or null.
Player* levelPlayer();
// The character when `collider`'s own object carries it, else null.
Player* playerOf(const engine::Collider& collider);
// Whether the character in god mode passes kill-on-touch hazards unharmed.
bool godPassesObstacles(const Player& player);
// Hurts whatever on `target` can take damage; false when nothing there can.
bool hurt(engine::SceneObject& target, int damage, engine::Vec2 force, engine::SceneObject* instigator,
          engine::Vec3 hitPoint = {});
// Whether `component` is one of the game's own behaviours (not an engine collider, body or renderer).
bool isGameComponent(const engine::Component& component);
// A clone of `effect` from the level's stock at `position` without rotation (nothing when unset);
// the one placing it asks the stock for it as it joins the level.
void placeClone(const engine::Ref<engine::SceneObject>& effect, engine::Vec3 position);
// A pooled `effect` placed at `position` (nothing when unset).
void placePooled(const engine::Ref<engine::SceneObject>& effect, engine::Vec3 position);
// Shows or hides an object without deactivating it: its colliders and renderers, children included.
void setPresent(engine::SceneObject& object, bool present);
// A floating text at a world position (skipped while the game has no floating-text panel).
void showFloatingText(std::string_view text, engine::Vec2 position);

}  // namespace WorldLinks
}  // namespace game
