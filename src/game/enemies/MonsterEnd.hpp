#pragma once
// What the one-hit monsters share as they end: an effect cloned where they are and their drops.
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game::monster {

// A clone of `effect` (when set) from the level's stock at the monster's position, turned as given.
void cloneEffect(engine::SceneObject& monster, const engine::Ref<engine::SceneObject>& effect,
                 engine::Quat rotation = engine::Quat::identity());
// Its EnemySpawnItem, when present, drops its items.
void drop(engine::SceneObject& monster);

}  // namespace game::monster
