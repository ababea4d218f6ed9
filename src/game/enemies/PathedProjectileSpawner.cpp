#include "game/enemies/PathedProjectileSpawner.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/enemies/PathedProjectile.hpp"

namespace game {

DUSK_COMPONENT(PathedProjectileSpawner);

void PathedProjectileSpawner::Describe(engine::TypeBuilder& b) {
    b.field("Destination", &PathedProjectileSpawner::Destination)
        .field("Projectile", &PathedProjectileSpawner::Projectile)
        .field("SpawnEffect", &PathedProjectileSpawner::SpawnEffect)
        .field("spawnSound", &PathedProjectileSpawner::spawnSound)
        .field("spawnSoundVolume", &PathedProjectileSpawner::spawnSoundVolume)
        .field("speed", &PathedProjectileSpawner::speed)
        .field("fireRate", &PathedProjectileSpawner::fireRate);
}

void PathedProjectileSpawner::Start() { nextFireRate = engine().time.timeSinceLevelLoad; }

void PathedProjectileSpawner::Update() {
    const GameManager* level = GameManager::Instance.get();
    if (!level || level->State() != GameState::Playing) return;
    const double now = engine().time.timeSinceLevelLoad;
    if (now < nextFireRate + fireRate) return;
    nextFireRate = now;
    const engine::Vec3 here = transform().position();
    if (const engine::SceneObject* source = Projectile.get()) {
        engine::SceneObject& shot = engine().Instantiate(*source, here, engine::Quat::identity());
        if (auto* pathed = shot.GetComponent<PathedProjectile>()) pathed->Initalize(Destination.get(), speed);
    }
    if (const engine::SceneObject* fx = SpawnEffect.get()) engine().Instantiate(*fx, here, engine::Quat::identity());
    SoundManager::PlaySfx(spawnSound, spawnSoundVolume);
}

}  // namespace game
