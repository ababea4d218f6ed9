/*
 * Fires pooled projectiles one per Shoot call and spaces them into volleys. AllowAction gates the
 * attack by lastShoot, and ShootCo launches a shot and counts it in multiShootCounter. Between the
 * shots of a volley it clears lastShoot, so the caller's next AllowAction passes early; the volley
 * goes on only if the caller keeps asking and shooting.
 */
#include "game/enemies/EnemyRangeAttack.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/common/SpawnSystemHelper.hpp"
#include "game/common/UltiHelper.hpp"
#include "game/core/GameManager.hpp"
#include "game/enemies/AimHelperEnemy.hpp"
#include "game/player/Player.hpp"
#include "game/player/Projectile.hpp"

namespace game {

DUSK_COMPONENT(EnemyRangeAttack);

void EnemyRangeAttack::Describe(engine::TypeBuilder& b) {
    b.field("allowAimPlayer", &EnemyRangeAttack::allowAimPlayer)
        .field("firePoint", &EnemyRangeAttack::firePoint)
        .field("bulletSpeed", &EnemyRangeAttack::bulletSpeed)
        .field("damage", &EnemyRangeAttack::damage)
        .field("bullet", &EnemyRangeAttack::bullet).pooled()
        .field("shootingRate", &EnemyRangeAttack::shootingRate)
        .field("multiShoot", &EnemyRangeAttack::multiShoot)
        .field("multiShootRate", &EnemyRangeAttack::multiShootRate)
        .field("soundAttack", &EnemyRangeAttack::soundAttack);
}

// Asking uses up the turn: a true answer stamps lastShoot at once, so call it when the shot will
// really follow. With a rate of 2, a stamp at 10 refuses until the level time is past 12.
bool EnemyRangeAttack::AllowAction() {
    float now = engine().time.timeSinceLevelLoad;
    if (now - lastShoot <= shootingRate) return false;
    lastShoot = now;
    return true;
}

void EnemyRangeAttack::Shoot(bool isFacingRight) { StartRoutine(ShootCo(isFacingRight)); }

engine::Routine EnemyRangeAttack::ShootCo(bool isFacingRight) {
    const GameManager* level = GameManager::Instance.get();
    const Player* player = level ? level->Player() : nullptr;
    float angle = isFacingRight ? 0.0f : 180.0f;
    if (allowAimPlayer && player) angle = AimHelperEnemy::Aim(transform(), player->transform(), isFacingRight);

    engine::SceneObject* shot = bullet ? SpawnSystemHelper::GetNextObject(bullet, false).get() : nullptr;
    if (auto* projectile = shot ? shot->GetComponent<Projectile>() : nullptr) {
        const engine::SceneObject* point = firePoint.get();
        shot->transform().setPosition((point ? point->transform() : transform()).position());
        shot->transform().setEulerAngles({0, 0, angle});
        projectile->Initialize(&sceneObject(), UltiHelper::AngleToVector2(angle), {1, 1}, false, false, damage, bulletSpeed);
        // Switched on last, so the shot becomes active with its position, angle, owner and speed
        // already set.
        shot->SetActive(true);
        SoundManager::PlaySfx(soundAttack);
    }
    // Counted even when no projectile was launched. With multiShoot 3, the first two calls leave 1
    // and 2 and shorten the wait to multiShootRate; the third resets the count to 0 and keeps the
    // full shootingRate.
    ++multiShootCounter;
    if (multiShootCounter < multiShoot) {
        co_await engine::WaitSeconds{multiShootRate};
        lastShoot = 0;  // the next attack choice fires again at once
    } else {
        multiShootCounter = 0;
    }
}

}  // namespace game
