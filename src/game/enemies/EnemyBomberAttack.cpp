/*
 * Runs a one-way sequence from armed to fuse to blast. Update polls the circle only while armed
 * and starts BlowUpCo, which waits and calls BlowUp, then deals its owner a deadly explosion. The
 * owner's own blow-up path calls BlowUp as well, so a bomber shot before its fuse ends still
 * detonates; isBlewUp keeps the blast and drops to a single time whichever side comes first.
 */
#include "game/enemies/EnemyBomberAttack.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/content/ProjectSettings.hpp"  // layer masks in content
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/common/CloneStock.hpp"
#include "game/enemies/Enemy.hpp"
#include "game/enemies/EnemySpawnItem.hpp"
#include "game/enemies/Miner.hpp"

namespace game {

DUSK_COMPONENT(EnemyBomberAttack);

void EnemyBomberAttack::Describe(engine::TypeBuilder& b) {
    b.field("targetPlayer", &EnemyBomberAttack::targetPlayer)
        .field("checkPoint", &EnemyBomberAttack::checkPoint)
        .field("checkRadius", &EnemyBomberAttack::checkRadius)
        .field("enemyBomb", &EnemyBomberAttack::enemyBomb)
        .field("damageMax", &EnemyBomberAttack::damageMax)
        .field("damageRadius", &EnemyBomberAttack::damageRadius)
        .field("delayBlowUp", &EnemyBomberAttack::delayBlowUp)
        .field("soundActiveBomb", &EnemyBomberAttack::soundActiveBomb)
        .op("BlowUp", &EnemyBomberAttack::BlowUp);
}

void EnemyBomberAttack::Reserve() { CloneStock::of(engine()).want(enemyBomb, 1); }

void EnemyBomberAttack::Awake() {
    ownerEnemy = GetComponent<Enemy>();
    if (auto* fuse = sceneObject().AddComponent<engine::AudioSource>()) {
        fuse->clip = soundActiveBomb;
        fuse_ = fuse;
    }
}

void EnemyBomberAttack::Update() {
    if (!allowCheckTarget || isBlowingUp) return;
    const engine::SceneObject* point = checkPoint.get();
    engine::Vec2 centre = (point ? point->transform() : transform()).position().xy();
    if (!engine::PhysicsWorld::of(engine()).overlapCircle(centre, checkRadius, targetPlayer)) return;
    // Disarmed before the bomb is checked, so a missing template is logged once per arming and not
    // every frame.
    allowCheckTarget = false;
    if (!enemyBomb) {
        engine::Log::error("MUST PLACE THE EXPLOSION BOMB");
        return;
    }
    StartRoutine(BlowUpCo());
}

engine::Routine EnemyBomberAttack::BlowUpCo() {
    // Never cleared, so a later Attack cannot start a second fuse.
    isBlowingUp = true;
    if (Enemy* owner = ownerEnemy.get()) {
        owner->SetEnemyState(ENEMYSTATE::IDLE);
        owner->AnimSetTrigger("bomberBlinking");
    }
    if (auto* fuse = fuse_.get()) fuse->Play();
    co_await engine::WaitSeconds{delayBlowUp};
    if (isBlewUp) co_return;
    // Tells BlowUp that it is running inside this routine. Stopping all routines there would cut
    // this one off before the owner is removed below.
    inFuse_ = true;
    BlowUp();
    inFuse_ = false;
    // More than any health: the owner goes through its blow-up path and is removed.
    if (Enemy* owner = ownerEnemy.get())
        owner->TakeDamage(2147483648.0f, {0, 0}, &sceneObject(), engine::Vec2{0, 0}, BulletFeature::Explosion);
}

void EnemyBomberAttack::BlowUp() {
    if (isBlewUp) return;
    isBlewUp = true;  // first: the blast below may reach this enemy again
    // Called from outside, this ends a fuse still waiting.
    if (!inFuse_) StopAllRoutines();
    // If no bomb can be taken the blast is left out, but the drops below still come.
    if (engine::SceneObject* bomb = CloneStock::of(engine()).take(enemyBomb, transform().position(), engine::Quat::identity())) {
        if (auto* mine = bomb->GetComponent<Miner>()) mine->Init(true, damageMax, damageRadius);
    }
    // The owner's blow-up path skips Die and the drops made there, so they are made here.
    if (auto* drops = GetComponent<EnemySpawnItem>()) drops->SpawnItem();
}

}  // namespace game
