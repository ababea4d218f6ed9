#include "game/enemies/MonsterUpDown.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/common/CloneStock.hpp"
#include "game/enemies/MonsterEnd.hpp"

namespace game {

DUSK_COMPONENT(MonsterUpDown);

// What it clones in play is made with the level.
void MonsterUpDown::Reserve() {
    CloneStock::of(engine()).want(destroyFX, 1);
}

void MonsterUpDown::Describe(engine::TypeBuilder& b) {
    b.field("destroyFX", &MonsterUpDown::destroyFX).field("deadSound", &MonsterUpDown::deadSound);
}

void MonsterUpDown::TakeDamage(int, engine::Vec2, engine::SceneObject*, engine::Vec3) {
    if (dead_) return;  // a blast hits each of its colliders
    dead_ = true;
    monster::cloneEffect(sceneObject(), destroyFX);
    SoundManager::PlaySfx(deadSound);
    monster::drop(sceneObject());
    engine().Destroy(&sceneObject());
}

}  // namespace game
