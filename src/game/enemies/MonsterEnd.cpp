/*
 * Two independent helpers for a monster's end: one places an effect and keeps no hold on the
 * clone, the other looks the drop component up only when it is needed.
 */
#include "game/common/CloneStock.hpp"
#include "game/enemies/MonsterEnd.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "game/enemies/EnemySpawnItem.hpp"

namespace game::monster {

void cloneEffect(engine::SceneObject& monster, const engine::Ref<engine::SceneObject>& effect, engine::Quat rotation) {
    CloneStock::of(monster.engine()).take(effect, monster.transform().position(), rotation);
}

void drop(engine::SceneObject& monster) {
    if (auto* drops = monster.GetComponent<EnemySpawnItem>()) drops->SpawnItem();
}

}  // namespace game::monster
