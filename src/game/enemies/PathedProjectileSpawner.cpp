/*
 * Fires shots on a timer that runs on the level's clock. Reserve asks the stock for one shot and
 * one effect ahead of play, Start sets the timer, and Update takes a shot, aims it, then adds the
 * effect and sound. The shot flies by itself from there, and the turret keeps no reference to it.
 */
#include "game/enemies/PathedProjectileSpawner.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/common/CloneStock.hpp"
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

void PathedProjectileSpawner::Reserve() {
    CloneStock& stock = CloneStock::of(engine());
    stock.want(Projectile, 1);
    stock.want(SpawnEffect, 1);
}

// Despite its name, nextFireRate holds the time of the last shot; starting it at now makes the
// first shot wait a full interval.
void PathedProjectileSpawner::Start() { nextFireRate = engine().time.timeSinceLevelLoad; }

void PathedProjectileSpawner::Update() {
    const GameManager* level = GameManager::Instance.get();
    // The timer stays as it is while the level is not playing, so a shot that fell due meanwhile
    // leaves on the first playing frame.
    if (!level || level->State() != GameState::Playing) return;
    const double now = engine().time.timeSinceLevelLoad;
    if (now < nextFireRate + fireRate) return;
    // Counted from the actual shot: with a fireRate of 2, a shot at 2.01 puts the next at 4.01 or
    // later.
    nextFireRate = now;
    const engine::Vec3 here = transform().position();
    CloneStock& stock = CloneStock::of(engine());
    // Aimed on each take, since a clone may come back from an earlier flight.
    if (engine::SceneObject* shot = stock.take(Projectile, here, engine::Quat::identity()))
        if (auto* pathed = shot->GetComponent<PathedProjectile>()) pathed->Initalize(Destination.get(), speed);
    stock.take(SpawnEffect, here, engine::Quat::identity());
    SoundManager::PlaySfx(spawnSound, spawnSoundVolume);
}

}  // namespace game
