/*
 * Sweeps between four world-space limits until health runs out. Start derives the limits and
 * creates the health bar, Update writes the position directly while the enemy lives, and the
 * trigger callback deals contact damage at a limited rate. TakeDamage sets isDead, which ends both
 * the sweep and the contact damage; from then on Update moves the body only for FALLOUT, through
 * Controller2D and velocity.
 */
#include "game/enemies/SimpleFlyingEnemy.hpp"

#include <algorithm>
#include <cmath>

#include "engine/content/ProjectSettings.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Collider.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/enemies/EnemyLinks.hpp"
#include "game/enemies/EnemySpawnItem.hpp"
#include "game/enemies/HealthBarEnemyNew.hpp"
#include "game/player/Controller2D.hpp"
#include "game/player/Player.hpp"

namespace game {

DUSK_COMPONENT(SimpleFlyingEnemy);

void SimpleFlyingEnemy::Describe(engine::TypeBuilder& b) {
    b.field("dieBehavior", &SimpleFlyingEnemy::dieBehavior)
        .field("minX", &SimpleFlyingEnemy::minX)
        .field("maxX", &SimpleFlyingEnemy::maxX)
        .field("minY", &SimpleFlyingEnemy::minY)
        .field("maxY", &SimpleFlyingEnemy::maxY)
        .field("speedX", &SimpleFlyingEnemy::speedX)
        .field("speedY", &SimpleFlyingEnemy::speedY)
        .field("isMovingRight", &SimpleFlyingEnemy::isMovingRight)
        .field("isMovingTop", &SimpleFlyingEnemy::isMovingTop)
        .field("health", &SimpleFlyingEnemy::health)
        .field("healthBarOffset", &SimpleFlyingEnemy::healthBarOffset)
        .field("DestroyEffect", &SimpleFlyingEnemy::DestroyEffect)
        .field("soundHit", &SimpleFlyingEnemy::soundHit)
        .field("soundDead", &SimpleFlyingEnemy::soundDead)
        .field("isPlaying", &SimpleFlyingEnemy::isPlaying)
        .field("makeDamage", &SimpleFlyingEnemy::makeDamage)
        .field("rateDamage", &SimpleFlyingEnemy::rateDamage)
        .op("DestroyObject", &SimpleFlyingEnemy::DestroyObject)
        .op("IOnStopMovingOn", &SimpleFlyingEnemy::IOnStopMovingOn)
        .op("IOnStopMovingOff", &SimpleFlyingEnemy::IOnStopMovingOff);
}

void SimpleFlyingEnemy::Start() {
    controller = GetComponent<Controller2D>();
    animator_ = GetComponent<engine::Animator>();
    engine::Vec3 at = transform().position();
    // The offsets become world limits once: starting at x 10 with minX and maxX 3, the sweep runs
    // from 7 to 13.
    targetR = at.x + maxX;
    targetL = at.x - minX;
    targetT = at.y + maxY;
    targetB = at.y - minY;
    currentHealth = health;
    healthBar = HealthBarEnemyNew::Create(sceneObject(), healthBarOffset);
    if (!healthBar) setEnabled(false);  // the bar's error names the enemy
}

void SimpleFlyingEnemy::Update() {
    float dt = engine().time.deltaTime;
    if (isDead) {
        if (dieBehavior == DIEBEHAVIOR::FALLOUT)
            if (Controller2D* mover = controller.get()) {
                velocity.y -= 35 * dt;
                mover->Move(velocity * dt, false);
            }
        return;
    }
    if (!isPlaying || isStop) return;

    engine::Vec3 at = transform().position();
    float x = at.x + (isMovingRight ? speedX : -speedX) * dt;
    // A limit reverses only a body heading toward it, so one that overshot does not reverse again
    // on the next frame while still outside.
    if (!isMovingRight && x <= targetL) isMovingRight = true;
    else if (isMovingRight && x >= targetR) isMovingRight = false;
    bool right = EnemyLinks::facesRight(transform());
    if (right != isMovingRight) EnemyLinks::turnAround(transform());

    float target = isMovingTop ? targetT : targetB;
    // Covers a share of the remaining height: speedY 3 and a 0.02 s frame give 6%, so a gap of 6
    // shrinks by 0.36. The cap at 1 keeps a long frame from overshooting.
    float y = at.y + (target - at.y) * std::min(1.0f, speedY * dt);
    // The easing slows down near the target height, so coming within 0.1 counts as arrival.
    if (std::fabs(y - target) < 0.1f) isMovingTop = !isMovingTop;
    transform().setPosition({x, y, 0});

    if (auto* bar = healthBar.get()) {
        engine::Vec3 s = bar->transform().localScale();
        // The bar takes the sign of the enemy's own x scale; the absolute value below stops that
        // sign from alternating frame by frame.
        float sign = transform().localScale().x < 0 ? -1.0f : 1.0f;
        bar->transform().setLocalScale({std::fabs(s.x) * sign, s.y, s.z});
    }
}

void SimpleFlyingEnemy::OnTriggerStay2D(engine::Collider& other) {
    if (isDead) return;
    Player* player = other.sceneObject().GetComponent<Player>();
    if (!player || !player->isPlaying || player->GodMode) return;
    if (player->sceneObject().layer == engine::ProjectSettings::active().layer("HidingZone")) return;
    float now = static_cast<float>(engine().time.timeSinceLevelLoad);
    // nextDamage holds the time of the last sting: after one at 5.0 s with rateDamage 0.2, the
    // next can land at about 5.2 s.
    if (now < nextDamage + rateDamage) return;
    nextDamage = now;
    if (makeDamage != 0) player->TakeDamage(makeDamage, {0, 0}, &sceneObject(), transform().position());
}

void SimpleFlyingEnemy::TakeDamage(int damage, engine::Vec2, engine::SceneObject*, engine::Vec3) {
    if (isDead) return;
    // Negative damage counts as zero and cannot heal, and the saturating sum keeps a huge hit from
    // wrapping round to positive health.
    currentHealth = engine::math::saturatingAdd(currentHealth, -std::max(0, damage));
    if (auto* bar = healthBar.get())
        bar->UpdateValue(HealthBarEnemyNew::Fraction(static_cast<float>(currentHealth), static_cast<float>(health)));
    if (currentHealth >= 1) {
        SoundManager::PlaySfx(soundHit);
        return;
    }
    // Set before the drops and the body handling, so a further TakeDamage returns at the top and
    // cannot spawn the drops twice.
    isPlaying = false;
    isDead = true;
    SoundManager::PlaySfx(soundDead);
    if (auto* drops = GetComponent<EnemySpawnItem>()) drops->SpawnItem();
    EnemyLinks::finishBody(*this, dieBehavior, DestroyEffect, controller.get(), velocity);
}

void SimpleFlyingEnemy::DestroyObject() { engine().Destroy(&sceneObject()); }

void SimpleFlyingEnemy::IOnStopMovingOn() {
    if (auto* a = animator_.get()) a->setEnabled(false);
    // Halts the sweep in Update; contact damage and a dead body's fall do not depend on this flag.
    isStop = true;
}

void SimpleFlyingEnemy::IOnStopMovingOff() {
    if (auto* a = animator_.get()) a->setEnabled(true);
    isStop = false;
}

}  // namespace game
