/*
 * Tests whether a melee strike may start and deals its damage. AllowAction checks the cooldown and
 * CheckPlayer the reach, Action stamps the time of use, and Check4Hit lands the blow. The steps
 * don't call one another, so the caller has to run Action itself or the cooldown never restarts.
 */
#include "game/enemies/EnemyMeleeAttack.hpp"

#include "engine/content/ProjectSettings.hpp"  // layer masks in content
#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/core/ICanTakeDamage.hpp"

namespace game {

DUSK_COMPONENT(EnemyMeleeAttack);

void EnemyMeleeAttack::Describe(engine::TypeBuilder& b) {
    b.field("targetPlayer", &EnemyMeleeAttack::targetPlayer)
        .field("checkPoint", &EnemyMeleeAttack::checkPoint)
        .field("meleePoint", &EnemyMeleeAttack::meleePoint)
        .field("detectDistance", &EnemyMeleeAttack::detectDistance)
        .field("meleeRate", &EnemyMeleeAttack::meleeRate)
        .field("MeleeObj", &EnemyMeleeAttack::MeleeObj)
        .field("meleeAttackZone", &EnemyMeleeAttack::meleeAttackZone)
        .field("meleeDamage", &EnemyMeleeAttack::meleeDamage)
        .field("soundAttacks", &EnemyMeleeAttack::soundAttacks)
        .op("Check4Hit", &EnemyMeleeAttack::Check4Hit);
}

// meleeRate is a gap in seconds, not a frequency. As lastShoot starts at 0, the first strike also
// waits until the level is more than meleeRate seconds old.
bool EnemyMeleeAttack::AllowAction() const { return engine().time.timeSinceLevelLoad - lastShoot > meleeRate; }

bool EnemyMeleeAttack::CheckPlayer(bool isFacingRight) {
    const engine::SceneObject* point = checkPoint.get();
    engine::Vec2 from = (point ? point->transform() : transform()).position().xy();
    return engine::PhysicsWorld::of(engine())
        .raycast(from, {isFacingRight ? 1.0f : -1.0f, 0}, detectDistance, targetPlayer)
        .has_value();
}

void EnemyMeleeAttack::Action() { lastShoot = engine().time.timeSinceLevelLoad; }

void EnemyMeleeAttack::Check4Hit() {
    const engine::SceneObject* point = meleePoint.get();
    engine::Vec2 centre = (point ? point->transform() : transform()).position().xy();
    // The query yields a single hit, so one swing damages at most one receiver.
    if (auto hit = engine::PhysicsWorld::of(engine()).overlapCircle(centre, meleeAttackZone, targetPlayer)) {
        engine::Collider* collider = hit->collider.get();
        // The search goes up through the parents because the collider may sit on a child of the
        // object that takes the damage.
        auto* receiver = collider ? collider->sceneObject().GetComponentInParent<ICanTakeDamage>() : nullptr;
        if (receiver) receiver->TakeDamage(meleeDamage, {0, 0}, &sceneObject(), {hit->point.x, hit->point.y, 0});
    }
    // Played on a miss as well, since it belongs to the swing and not to the hit.
    SoundManager::PlaySfx(soundAttacks);
}

}  // namespace game
