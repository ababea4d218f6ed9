/*
 * Flies a physics arrow and ends it on its first hit. OnEnable readies it, Init launches it, and
 * one of the two collision handlers claims the hit through isHit and starts DestroyProjectile.
 * That routine stops the arrow, waits if asked, sets off the effect and blast, and deactivates the
 * object rather than destroying it, so the same arrow can be enabled and shot again.
 */
#include "game/player/ArrowProjectile.hpp"

#include <climits>

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Collider.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/common/CloneStock.hpp"
#include "game/common/SpawnSystemHelper.hpp"
#include "game/core/ICanTakeDamage.hpp"
#include "game/player/Grenade.hpp"

namespace game {

DUSK_COMPONENT(ArrowProjectile);

void ArrowProjectile::Describe(engine::TypeBuilder& b) {
    Projectile::Describe(b);
    b.field("parentToHitObject", &ArrowProjectile::parentToHitObject)
        .field("destroyWhenContact", &ArrowProjectile::destroyWhenContact)
        .field("DestroyEffect", &ArrowProjectile::DestroyEffect).pooled()
        .field("soundHitEnemy", &ArrowProjectile::soundHitEnemy)
        .field("soundHitEnemyVolume", &ArrowProjectile::soundHitEnemyVolume)
        .field("soundHitNothing", &ArrowProjectile::soundHitNothing)
        .field("soundHitNothingVolume", &ArrowProjectile::soundHitNothingVolume)
        .field("_grenade", &ArrowProjectile::_grenade)
        .field("explosionDamage", &ArrowProjectile::explosionDamage)
        .field("explosionRadius", &ArrowProjectile::explosionRadius);
}

void ArrowProjectile::OnEnable() {
    Projectile::OnEnable();
    // A reused arrow still carries the state of its last flight: without this reset it would
    // ignore hits, and without the Dynamic type below it would stay Kinematic.
    isHit = false;
    if (!rig) rig = GetComponent<engine::Body>();
    if (auto* body = rig.get()) body->bodyType = engine::BodyType::Dynamic;
}

void ArrowProjectile::Init(engine::Vec2 velocityForce, float gravityScale) {
    // The body is looked up in OnEnable, so the arrow must have been enabled before Init; with no
    // body the launch does nothing.
    if (auto* body = rig.get()) {
        body->gravityScale = gravityScale;
        body->setVelocity(velocityForce);
    }
}

void ArrowProjectile::OnCollideOther(const engine::RaycastHit& hit) {
    if (isHit) return;
    isHit = true;
    SoundManager::PlaySfx(soundHitNothing, soundHitNothingVolume);
    // The arrow stays stuck for 3 seconds before its blast, unless destroyWhenContact skips the
    // wait.
    StartRoutine(DestroyProjectile(3));
    if (parentToHitObject)
        if (engine::Collider* collider = hit.collider.get()) transform().setParent(&collider->sceneObject(), true);
}

void ArrowProjectile::OnCollideTakeDamage(const engine::RaycastHit& hit, ICanTakeDamage& receiver) {
    if (isHit) return;
    isHit = true;
    // INT_MAX is the largest int, so the hit itself asks for far more damage than explosionDamage,
    // which goes to the blast.
    deliverHit(receiver, INT_MAX, {0, 0}, Owner().get(), {hit.point.x, hit.point.y, 0});
    SoundManager::PlaySfx(soundHitEnemy, soundHitEnemyVolume);
    StartRoutine(DestroyProjectile(0));
}

engine::Routine ArrowProjectile::DestroyProjectile(float delay) {
    if (auto* body = rig.get()) {
        body->setVelocity({0, 0});
        // A Kinematic body is not moved by gravity, so the arrow stays where it stuck instead of
        // dropping during the wait.
        body->bodyType = engine::BodyType::Kinematic;
    }
    if (!destroyWhenContact) co_await engine::WaitSeconds{delay};
    // Read after the wait, because a parent may have carried the arrow along; the effect and blast
    // then appear where it is now.
    engine::Vec3 here = transform().position();
    if (DestroyEffect) {
        if (auto* fx = SpawnSystemHelper::GetNextObject(DestroyEffect, true).get()) fx->transform().setPosition(here);
    }
    if (engine::SceneObject* bomb = CloneStock::of(engine()).take(_grenade, here, engine::Quat::identity())) {
        // The blast takes its damage and radius from the arrow, by default 100 and 1.
        if (auto* grenade = bomb->GetComponent<Grenade>()) grenade->Init(0, explosionDamage, explosionRadius, true);
    }
    // Off what it stuck in, so it flies free when it is shot again.
    if (parentToHitObject) transform().setParent(nullptr, true);
    sceneObject().SetActive(false);
}

}  // namespace game
