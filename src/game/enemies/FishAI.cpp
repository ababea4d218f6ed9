#include "game/enemies/FishAI.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/enemies/MonsterEnd.hpp"

namespace game {

DUSK_COMPONENT(FishAI);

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
