/*
 * Moves an enemy up and down between two fixed points, draws its thread and handles its death.
 * Start works out the points and, for Auto, starts MovingCo; for DetectPlayer, Update polls the
 * probe and starts it on the first sighting. isMoving keeps a second cycle from starting and is
 * cleared in OnDisable, which also stops the routine. TakeDamage ends the cycle for good and hands
 * the body over to physics.
 */
#include "game/enemies/EnemySpider.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Body.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/enemies/CheckTargetHelper.hpp"
#include "game/enemies/EnemyLinks.hpp"
#include "game/enemies/EnemySpawnItem.hpp"
#include "game/enemies/HealthBarEnemyNew.hpp"

namespace game {

DUSK_COMPONENT(EnemySpider);

void EnemySpider::Describe(engine::TypeBuilder& b) {
    b.field("attackType", &EnemySpider::attackType)
        .field("speedDown", &EnemySpider::speedDown)
        .field("speedUp", &EnemySpider::speedUp)
        .field("waitAtBottom", &EnemySpider::waitAtBottom)
        .field("waitAtTop", &EnemySpider::waitAtTop)
        .field("health", &EnemySpider::health)
        .field("healthBarOffset", &EnemySpider::healthBarOffset)
        .field("localUpPoint", &EnemySpider::localUpPoint)
        .field("localDownPoint", &EnemySpider::localDownPoint)
        .field("soundAttack", &EnemySpider::soundAttack)
        .field("soundHit", &EnemySpider::soundHit)
        .field("soundDie", &EnemySpider::soundDie)
        .field("lineRen", &EnemySpider::lineRen)
        .field("checkTargetHelper", &EnemySpider::checkTargetHelper);
}

void EnemySpider::OnEnable() {
    // A zero upPoint counts as not yet set by Start. Otherwise the spider goes back to its anchor,
    // since the cut cycle may have left it halfway down and the new one begins at the top.
    if (upPoint != engine::Vec2{0, 0}) transform().setPosition({upPoint.x, upPoint.y, 0});
    // The cycle a deactivation ended starts again; a watching spider waits to see the character anew.
    if (started_ && !isDead && attackType == AttackType::Auto) StartRoutine(MovingCo());
}

void EnemySpider::Start() {
    currentHealth = health;
    // The ends are fixed in world space from the placed position, and must be known before
    // MovingCo starts to interpolate between them.
    engine::Vec2 at = transform().position().xy();
    upPoint = at + localUpPoint;
    downPoint = at + localDownPoint;
    if (!lineRen) lineRen = GetComponent<engine::LineRenderer>();
    started_ = true;
    if (attackType == AttackType::Auto) StartRoutine(MovingCo());
    healthBar = HealthBarEnemyNew::Create(sceneObject(), healthBarOffset);
    if (attackType == AttackType::DetectPlayer && !checkTargetHelper) checkTargetHelper = GetComponent<CheckTargetHelper>();
    if (!healthBar) setEnabled(false);  // the bar's error names the enemy
}

void EnemySpider::Update() {
    if (auto* line = lineRen.get()) {
        line->points.clear();
        if (!isDead) {
            line->points.push_back({upPoint.x, upPoint.y, 0});
            line->points.push_back(transform().position());
        }
    }
    // MovingCo has no end of its own, so after the first sighting the probe is not asked again
    // until a disable clears isMoving.
    if (isMoving || attackType != AttackType::DetectPlayer) return;
    if (CheckTargetHelper* probe = checkTargetHelper.get(); probe && probe->CheckTarget(1)) StartRoutine(MovingCo());
}

void EnemySpider::OnDisable() {
    StopAllRoutines();
    isMoving = false;
}

engine::Routine EnemySpider::MovingCo() {
    isMoving = true;
    for (;;) {
        SoundManager::PlaySfx(soundAttack);
        // p is the share of the path covered, so speedDown is in paths per second and not units:
        // at 5 the drop takes about 0.2 seconds whatever its length. The last step may overshoot,
        // say from 0.96 to 1.04, and the clamp then lands exactly on downPoint.
        for (float p = 0; p < 1;) {
            p += speedDown * engine().time.deltaTime;
            engine::Vec2 at = engine::math::lerp(upPoint, downPoint, std::clamp(p, 0.0f, 1.0f));
            transform().setPosition({at.x, at.y, 0});
            // The frame wait is skipped on arrival, so the pause at the bottom begins in the same
            // frame.
            if (p < 1) co_await engine::NextFrame{};
        }
        co_await engine::WaitSeconds{waitAtBottom};
        for (float p = 0; p < 1;) {
            p += speedUp * engine().time.deltaTime;
            engine::Vec2 at = engine::math::lerp(downPoint, upPoint, std::clamp(p, 0.0f, 1.0f));
            transform().setPosition({at.x, at.y, 0});
            if (p < 1) co_await engine::NextFrame{};
        }
        co_await engine::WaitSeconds{waitAtTop};
    }
}

void EnemySpider::TakeDamage(int damage, engine::Vec2, engine::SceneObject*, engine::Vec3) {
    if (isDead) return;
    if (!EnemyLinks::takeHit(currentHealth, health, damage, healthBar.get(), soundHit)) return;
    // Set before the rest so that further hits return at the top and the drops and the death sound
    // come once. With 50 health, hits of 20 leave 30, 10 and -10, so the third one gets here.
    isDead = true;
    // The cycle must stop before the body is added, or it would go on setting the position against
    // the fall.
    StopAllRoutines();
    if (auto* drops = GetComponent<EnemySpawnItem>()) drops->SpawnItem();
    auto* body = sceneObject().AddComponent<engine::Body>();
    body->bodyType = engine::BodyType::Dynamic;
    body->gravityScale = 2;
    // Cleared here because Update, which empties the thread of a dead spider, no longer runs once
    // the component is disabled below.
    if (auto* line = lineRen.get()) line->points.clear();
    body->setVelocity({0, 5});
    engine().Destroy(&sceneObject(), 1.5f);
    EnemyLinks::disableHitColliders(sceneObject());
    SoundManager::PlaySfx(soundDie);
    setEnabled(false);
}

}  // namespace game
