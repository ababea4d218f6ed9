/*
 * Moves a shot towards its marker and ends it on arrival, on a kill or when the marker is missing.
 * All three go through End, which switches the object off instead of destroying it, so OnEnable
 * has to clear the flag for the next flight. The kill sound and points belong to TakeDamage alone.
 */
#include "game/enemies/PathedProjectile.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/common/CloneStock.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/Projectile.hpp"

namespace game {

DUSK_COMPONENT(PathedProjectile);

void PathedProjectile::Describe(engine::TypeBuilder& b) {
    b.field("canBeKill", &PathedProjectile::canBeKill)
        .field("DestroyEffect", &PathedProjectile::DestroyEffect)
        .field("pointToGivePlayer", &PathedProjectile::pointToGivePlayer)
        .field("soundDestroy", &PathedProjectile::soundDestroy)
        .field("soundDestroyVolume", &PathedProjectile::soundDestroyVolume);
}

// Needed before the first Update of a flight: without a destination, Update logs an error and ends
// the shot.
void PathedProjectile::Initalize(engine::SceneObject* destination, float speed) {
    _destination = destination;
    _speed = speed;
}

void PathedProjectile::OnEnable() { ended_ = false; }

void PathedProjectile::Update() {
    const engine::SceneObject* goal = _destination.get();
    if (!goal) {
        engine::Log::error(sceneObject().name + ": PathedProjectile has no destination; it ends");
        End();
        return;
    }
    engine::Transform& t = transform();
    const engine::Vec3 to = goal->transform().position();
    t.setPosition(engine::math::moveTowards(t.position(), to, _speed * engine().time.deltaTime));
    // The limit is a squared distance, so the shot ends within 0.1 units: offsets of 0.05 and 0.05
    // give 0.005 and end it, 0.1 and 0.05 give 0.0125 and do not. Depth is left out.
    if (engine::Vec2{t.position().x - to.x, t.position().y - to.y}.sqrLength() <= 0.01f) End();
}

void PathedProjectile::TakeDamage(int, engine::Vec2, engine::SceneObject* instigator, engine::Vec3) {
    // The ended_ check keeps a blast that hits several colliders from paying twice for one flight.
    if (!canBeKill || ended_) return;
    End();
    SoundManager::PlaySfx(soundDestroy, soundDestroyVolume);
    if (pointToGivePlayer != 0 && Projectile::ShotByPlayer(instigator))
        if (auto* level = GameManager::Instance.get()) level->AddPoint(pointToGivePlayer);
}

void PathedProjectile::End() {
    // Marked as ended before the effect is taken and the object goes inactive.
    ended_ = true;
    CloneStock::of(engine()).take(DestroyEffect, transform().position(), engine::Quat::identity());
    sceneObject().SetActive(false);
}

}  // namespace game
