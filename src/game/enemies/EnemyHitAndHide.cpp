/*
 * Runs a pop-up enemy as one repeating routine: show, turn, throw, hide, pause. Update only probes
 * for the player and starts AttacktingCo when no cycle is running, with isAttacking as the lock.
 * The routine triggers the throw animation, and AnimThrow releases the projectile separately. The
 * collider is switched together with the visible state, which ties being hittable to being shown.
 * A killing hit stops the cycle and hands the body over to physics and EnemyLinks.
 */
#include "game/enemies/EnemyHitAndHide.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Body.hpp"
#include "engine/physics/Collider.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/common/CloneStock.hpp"
#include "game/enemies/CheckTargetHelper.hpp"
#include "game/enemies/EnemyLinks.hpp"
#include "game/enemies/EnemySpawnItem.hpp"
#include "game/enemies/HealthBarEnemyNew.hpp"
#include "game/player/Controller2D.hpp"
#include "game/player/Player.hpp"

namespace game {

DUSK_COMPONENT(EnemyHitAndHide);

// What it clones in play is made with the level.
void EnemyHitAndHide::Reserve() {
    CloneStock::of(engine()).want(projectile, EnemyLinks::kShotsInFlight);
}

void EnemyHitAndHide::Describe(engine::TypeBuilder& b) {
    b.field("dieBehavior", &EnemyHitAndHide::dieBehavior)
        .field("showRandomMin", &EnemyHitAndHide::showRandomMin)
        .field("showRandomMax", &EnemyHitAndHide::showRandomMax)
        .field("projectile", &EnemyHitAndHide::projectile)
        .field("throwPoint", &EnemyHitAndHide::throwPoint)
        .field("DestroyEffect", &EnemyHitAndHide::DestroyEffect)
        .field("health", &EnemyHitAndHide::health)
        .field("healthBarOffset", &EnemyHitAndHide::healthBarOffset)
        .field("soundHit", &EnemyHitAndHide::soundHit)
        .field("soundDead", &EnemyHitAndHide::soundDead)
        .field("soundThrow", &EnemyHitAndHide::soundThrow)
        .field("checkTargetHelper", &EnemyHitAndHide::checkTargetHelper)
        .op("AnimThrow", &EnemyHitAndHide::AnimThrow)
        .op("DestroyObject", &EnemyHitAndHide::DestroyObject);
}

void EnemyHitAndHide::OnEnable() {
    // The routine that would clear this flag may have been cut short; left true, it would block
    // every later cycle.
    isAttacking = false;
    // A cycle cut by a deactivation starts over hidden.
    if (started_ && !isDead) show(false);
}

void EnemyHitAndHide::Start() {
    controller = GetComponent<Controller2D>();
    if (!checkTargetHelper) checkTargetHelper = GetComponent<CheckTargetHelper>();
    anim = GetComponent<engine::Animator>();
    col = GetComponent<engine::Collider>();
    currentHealth = health;
    // Begins hidden, so the collider stays off until the first show(true).
    if (auto* c = col.get()) c->setEnabled(false);
    started_ = true;
    healthBar = HealthBarEnemyNew::Create(sceneObject(), healthBarOffset);
    if (!healthBar) setEnabled(false);  // the bar's error names the enemy
}

// Animation and collider change in one place so that they cannot drift apart.
void EnemyHitAndHide::show(bool shown) {
    if (auto* a = anim.get()) a->SetBool("showUp", shown);
    if (auto* c = col.get()) c->setEnabled(shown);
}

void EnemyHitAndHide::Update() {
    CheckTargetHelper* probe = checkTargetHelper.get();
    // The direction passed is always 1, whichever way the enemy has turned.
    isDetectPlayer = probe && probe->CheckTarget(1);
    if (isDetectPlayer && !isAttacking) StartRoutine(AttacktingCo());
}

void EnemyHitAndHide::LateUpdate() {
    Controller2D* mover = controller.get();
    if (!mover) return;
    float dt = engine().time.deltaTime;
    velocity.y -= 35 * dt;
    mover->Move(velocity * dt, false);
}

// A full cycle lasts 0.5 + 1.5 seconds plus the random pause, so 3 to 4 seconds with the default
// range of 1 to 2. isAttacking stays true through the pause, which is what keeps the enemy hidden
// for that time.
engine::Routine EnemyHitAndHide::AttacktingCo() {
    isAttacking = true;
    while (!isDetectPlayer) co_await engine::WaitSeconds{0.1f};
    show(true);
    co_await engine::WaitSeconds{0.5f};
    if (const Player* player = EnemyLinks::levelPlayer()) {
        float playerX = player->transform().position().x;
        float x = transform().position().x;
        bool right = EnemyLinks::facesRight(transform());
        // Turns only if the player is behind: facing right at x = 5 with the player at 3 gives a
        // turn, while equal positions give none.
        if ((right && playerX < x) || (!right && playerX > x)) EnemyLinks::turnAround(transform());
    }
    if (isDead) co_return;
    // Nothing is thrown on this line; the wait after it leaves time for the animation to reach
    // AnimThrow before hiding.
    if (auto* a = anim.get()) a->SetTrigger("throw");
    co_await engine::WaitSeconds{1.5f};
    show(false);
    co_await engine::WaitSeconds{engine().random.range(showRandomMin, showRandomMax)};
    isAttacking = false;
}

void EnemyHitAndHide::AnimThrow() {
    if (isDead) return;
    SoundManager::PlaySfx(soundThrow);
    const engine::SceneObject* point = throwPoint.get();
    engine::Vec3 from = (point ? point->transform() : transform()).position();
    const Player* player = EnemyLinks::levelPlayer();
    // The sound has already played by now, so with no player there is a throw sound but no
    // projectile.
    if (!player) return;
    const engine::SceneObject* centre = player->centerPoint.get();
    engine::Vec3 to = (centre ? centre->transform() : player->transform()).position();
    // The aim is the plain difference between the points, not scaled to unit length: from (2, 1)
    // to (5, 3) it passes (3, 2).
    EnemyLinks::shoot(projectile, from, sceneObject(), (to - from).xy());
}

void EnemyHitAndHide::TakeDamage(int damage, engine::Vec2, engine::SceneObject*, engine::Vec3) {
    if (isDead) return;
    // takeHit works on currentHealth and the bar; a false result means the enemy survived and
    // nothing more happens.
    if (!EnemyLinks::takeHit(currentHealth, health, damage, healthBar.get(), soundHit)) return;
    isDead = true;
    SoundManager::PlaySfx(soundDead);
    // Ends the cycle before it can throw or hide again. If one was running, isAttacking stays
    // true, so Update does not begin another on the corpse.
    StopAllRoutines();
    if (auto* drops = GetComponent<EnemySpawnItem>()) drops->SpawnItem();
    // The physics body is added only at death, giving the corpse a small upward hop at speed 5
    // before it falls.
    auto* body = sceneObject().AddComponent<engine::Body>();
    body->bodyType = engine::BodyType::Dynamic;
    body->gravityScale = 2;
    body->setVelocity({0, 5});
    // With the collider off, the falling corpse no longer touches anything through it.
    if (auto* c = col.get()) c->setEnabled(false);
    EnemyLinks::finishBody(*this, dieBehavior, DestroyEffect, controller.get(), velocity);
}

void EnemyHitAndHide::DestroyObject() { engine().Destroy(&sceneObject()); }

}  // namespace game
