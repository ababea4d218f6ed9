// Damage, hits, death and the status effects of the enemy base.
#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/common/SpawnSystemHelper.hpp"
#include "game/enemies/Enemy.hpp"
#include "game/enemies/EnemyBomberAttack.hpp"
#include "game/enemies/EnemySpawnItem.hpp"
#include "game/enemies/HealthBarEnemyNew.hpp"
#include "game/player/Controller2D.hpp"

namespace game {

// Damage of 12.9 takes 12, so 100 becomes 88. The result itself may fall below zero: the bomber's
// 2147483648 saturates to 2147483647 and leaves -2147483547. Negative damage is cleared before the
// negation, which could overflow for the lowest int.
int Enemy::healthAfter(int health, double damage) {
    int taken = engine::math::saturatingInt(damage);  // toward zero; NaN is 0
    if (taken < 0) taken = 0;
    return engine::math::saturatingAdd(health, -taken);
}

void Enemy::showHealth() {
    if (auto* bar = healthBar.get())
        bar->UpdateValue(HealthBarEnemyNew::Fraction(static_cast<float>(currentHealth), static_cast<float>(health)));
}

// Takes health without the hit effects, sound or reaction of TakeDamage, and always dies through
// Die, never by the blow-up path. Damage below 1 takes nothing.
void Enemy::CheckDamagePerFrame(float damage) {
    if (enemyState == ENEMYSTATE::DEATH) return;
    currentHealth = healthAfter(currentHealth, damage);
    showHealth();
    if (currentHealth <= 0) Die();
}

void Enemy::TakeDamage(int damage, engine::Vec2 force, engine::SceneObject* instigator, engine::Vec3) {
    // The given hit point is not used; the effects gather around the enemy's own position.
    TakeDamage(static_cast<float>(damage), force, instigator, position2(), BulletFeature::Normal);
}

void Enemy::TakeDamage(float damage, engine::Vec2 force, engine::SceneObject*, engine::Vec2 hitPosition,
                       BulletFeature bulletType) {
    if (isDead || enemyState == ENEMYSTATE::DEATH) return;
    // Stored before anything reacts, because Hit passes the force to KnockBack and Die places the
    // frozen effect at hitPos.
    hitPos = hitPosition;
    knockBackForce = force;
    currentHealth = healthAfter(currentHealth, damage);
    engine::Random& random = engine().random;
    placePooled(hitFX, hitPos + engine::Vec2{random.range(-randomHitPoint.x, randomHitPoint.x),
                                             random.range(-randomHitPoint.y, randomHitPoint.y)});
    placePooled(bloodPuddleFX, position2() + engine::Vec2{random.range(-randomBloodPuddlePoint.x, randomBloodPuddlePoint.x),
                                                          random.range(-randomBloodPuddlePoint.y, randomBloodPuddlePoint.y)});
    bool explosive = bulletType == BulletFeature::Explosion;
    // Started before the health test, so a deadly shock reaches Die as SHOKING and is ended there.
    // The amount is scaled by the frame time: 60 in a frame of 1/60 second is kept as 1.
    if (bulletType == BulletFeature::Shocking) Shoking(damage * engine().time.deltaTime, &sceneObject());
    showHealth();

    if (currentHealth >= 1) {
        Hit();
        return;
    }
    // An explosive hit, a BLOWUP behaviour or a BOMBER attack is each enough to skip Die and take
    // the removal path below.
    if (!explosive && dieBehavior != DIEBEHAVIOR::BLOWUP && attackType != ATTACKTYPE::BOMBER) {
        if (dieBehavior == DIEBEHAVIOR::FALLOUT) {
            // The body starts upward at 8, and the controller's HandlePhysic is switched off
            // before Die runs.
            velocity = {0, 8, 0};
            if (auto* mover = controller.get()) mover->HandlePhysic = false;
        }
        Die();
        return;
    }
    // Blown up: gone at once, without the death of Die (no effects, drops or sound from it).
    if (blownUp_) return;
    // All the death marks are set before the bomber's blast, so damage that comes back to this
    // enemy is turned away at the top.
    blownUp_ = true;
    isDead = true;
    isPlaying = false;
    enemyState = ENEMYSTATE::DEATH;
    if (!explosionFX.empty()) {
        const Template& pick = explosionFX[static_cast<size_t>(random.below(static_cast<int>(explosionFX.size())))];
        if (const engine::SceneObject* fx = pick.get()) engine().Instantiate(*fx, transform().position(), engine::Quat::identity());
    }
    // Does nothing more if the fuse has already set the bomb off; otherwise the enemy was killed
    // early and explodes now.
    if (attackType == ATTACKTYPE::BOMBER)
        if (auto* bomber = bomberAttack.get()) bomber->BlowUp();
    removeSelf();
}

void Enemy::Hit() {
    SoundManager::PlaySfx(soundHit);
    // A hit makes the enemy notice the player with no pause before the chase. Other hit behaviours
    // only play the sound.
    if (hitBehavior == HITBEHAVIOR::CANKNOCKBACK) KnockBack(knockBackForce);
    else if (hitBehavior == HITBEHAVIOR::ChasePlayer) DetectPlayer(0);
}

// enemyEffect is left alone until the switch, as the effect active at death decides what is placed
// and which sound plays.
void Enemy::Die() {
    isPlaying = false;
    isDead = true;
    isPlayerDetected = false;
    SetEnemyState(ENEMYSTATE::DEATH);
    Parachute(false);
    showWarning(false);
    if (const engine::SceneObject* fx = dieFX.get()) engine().Instantiate(*fx, transform().position(), fx->transform().rotation());
    if (auto* drops = GetComponent<EnemySpawnItem>()) drops->SpawnItem();

    engine::Random& random = engine().random;
    switch (enemyEffect) {
    case ENEMYEFFECT::FREEZE: placePooled(dieFrozenFX, hitPos); break;
    case ENEMYEFFECT::SHOKING: UnShock(); break;
    case ENEMYEFFECT::EXPLOSION:
        // The limit is drawn again at each test, but it is never below 2, so there are at least
        // two puddles, scattered over twice the usual range.
        for (int i = 0; i < random.range(2, 5); ++i)
            placePooled(bloodPuddleFX,
                        position2() + engine::Vec2{random.range(-2 * randomBloodPuddlePoint.x, 2 * randomBloodPuddlePoint.x),
                                                   random.range(-2 * randomBloodPuddlePoint.y, 2 * randomBloodPuddlePoint.y)});
        // The check keeps an empty list from asking for a random index below zero entries.
        if (!explosionFX.empty())
            for (int i = 0; i < random.range(1, 3); ++i) {
                const Template& pick = explosionFX[static_cast<size_t>(random.below(static_cast<int>(explosionFX.size())))];
                if (!pick) continue;
                if (auto* fx = SpawnSystemHelper::GetNextObject(pick, false).get()) {
                    // Moved while still inactive, so the effect does not appear at the place of
                    // its last use.
                    fx->transform().setPosition(transform().position());
                    fx->SetActive(true);
                }
            }
        break;
    case ENEMYEFFECT::NONE:
    // A burning body keeps its effect here; BurnOutCo removes it when the burn ends.
    case ENEMYEFFECT::BURNING: break;
    }
    SoundManager::PlaySfx(enemyEffect == ENEMYEFFECT::EXPLOSION ? soundDieBlow : soundDie);
}

// ---- status effects: one at a time -----------------------------------------------------------------

void Enemy::Freeze(engine::SceneObject*) {
    // A shock or burn is ended before canBeFreeze is looked at, so even an enemy that cannot
    // freeze loses it. Freezing a frozen enemy does not restart the time.
    if (enemyEffect == ENEMYEFFECT::SHOKING) UnShock();
    if (enemyEffect == ENEMYEFFECT::FREEZE) return;
    if (enemyEffect == ENEMYEFFECT::BURNING) BurnOut();
    if (!canBeFreeze) return;
    enemyEffect = ENEMYEFFECT::FREEZE;
    if (auto* a = anim.get()) a->setEnabled(false);
    StartRoutine(UnFreezeCo());
}

engine::Routine Enemy::UnFreezeCo() {
    // The wait is one second shorter than the setting: a timeFreeze of 5 holds for 4.
    if (enemyEffect == ENEMYEFFECT::FREEZE) co_await engine::WaitSeconds{timeFreeze - 1};
    UnFreeze();
}

void Enemy::UnFreeze() {
    // If another effect has taken over since, the late routine must leave it and the animator
    // alone.
    if (enemyEffect != ENEMYEFFECT::FREEZE) return;
    enemyEffect = ENEMYEFFECT::NONE;
    if (auto* a = anim.get()) a->setEnabled(true);
}

void Enemy::Burning(float damage, engine::SceneObject*) {
    // A second burn neither restarts the time nor replaces the damage of the first.
    if (enemyEffect == ENEMYEFFECT::BURNING) return;
    if (enemyEffect == ENEMYEFFECT::SHOKING) UnShock();
    if (enemyEffect == ENEMYEFFECT::FREEZE) UnFreeze();
    if (!canBeBurn) return;
    enemyEffect = ENEMYEFFECT::BURNING;
    damageBurningPerFrame = damage;
    StartRoutine(BurnOutCo());
}

engine::Routine Enemy::BurnOutCo() {
    if (enemyEffect == ENEMYEFFECT::BURNING) co_await engine::WaitSeconds{timeBurn - 1};
    // An enemy that died meanwhile is removed at this point; with timeBurn 2 that is one second
    // after it caught fire.
    if (enemyState == ENEMYSTATE::DEATH) {
        BurnOut();
        removeSelf();
        co_return;
    }
    BurnOut();
}

void Enemy::BurnOut() {
    if (enemyEffect == ENEMYEFFECT::BURNING) enemyEffect = ENEMYEFFECT::NONE;
}

void Enemy::Shoking(float damage, engine::SceneObject*) {
    if (enemyEffect == ENEMYEFFECT::BURNING) BurnOut();
    if (enemyEffect == ENEMYEFFECT::FREEZE) UnFreeze();
    // Already shocked, it keeps its first damage and remaining time, and the shaking is not
    // started twice.
    if (enemyEffect == ENEMYEFFECT::SHOKING) return;
    if (!canBeShock) return;
    enemyEffect = ENEMYEFFECT::SHOKING;
    damageShockingPerFrame = damage;
    shake(true);
    StartRoutine(UnShockCo());
}

engine::Routine Enemy::UnShockCo() {
    // Unlike freezing and burning, this waits the full timeShocking.
    if (enemyEffect == ENEMYEFFECT::SHOKING) co_await engine::WaitSeconds{timeShocking};
    UnShock();
}

// Reached from the timer, from Die and from a newly arriving effect; whichever comes first stops
// the shaking, and later calls do nothing once the effect is gone.
void Enemy::UnShock() {
    if (enemyEffect != ENEMYEFFECT::SHOKING) return;
    enemyEffect = ENEMYEFFECT::NONE;
    shake(false);
}

}  // namespace game
