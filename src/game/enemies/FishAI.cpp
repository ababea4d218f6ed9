#include "game/enemies/FishAI.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/common/CloneStock.hpp"
#include "game/enemies/MonsterEnd.hpp"

namespace game {

DUSK_COMPONENT(FishAI);

// What it clones in play is made with the level.
void FishAI::Reserve() {
    CloneStock::of(engine()).want(DestroyEffect, 1);
}

void FishAI::Describe(engine::TypeBuilder& b) {
    b.field("DestroyEffect", &FishAI::DestroyEffect)
        .field("deadSound", &FishAI::deadSound)
        .field("deadSoundVolume", &FishAI::deadSoundVolume);
}

void FishAI::TakeDamage(int, engine::Vec2, engine::SceneObject*, engine::Vec3) {
    if (dead_) return;  // a blast hits each of its colliders
    dead_ = true;
    monster::cloneEffect(sceneObject(), DestroyEffect, transform().rotation());
    SoundManager::PlaySfx(deadSound, deadSoundVolume);
    monster::drop(sceneObject());
    engine().Destroy(&sceneObject());
}

}  // namespace game
