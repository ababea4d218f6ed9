/*
 * Throws grenades from a stock and decides when a throw is due. AllowAction checks the time since
 * the last use, CheckPlayer looks for a target, Action stamps the time and Throw launches the
 * clone. These are separate calls, so the caller must pair Throw with Action to keep the throws
 * apart.
 */
#include "game/enemies/EnemyThrowAttack.hpp"

#include "engine/content/ProjectSettings.hpp"  // layer masks in content
#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Body.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/common/CloneStock.hpp"
#include "game/common/SpawnSystemHelper.hpp"
#include "game/enemies/EnemyLinks.hpp"
#include "game/player/Grenade.hpp"

namespace game {

DUSK_COMPONENT(EnemyThrowAttack);

void EnemyThrowAttack::Describe(engine::TypeBuilder& b) {
    b.field("throwAction", &EnemyThrowAttack::throwAction)
        .field("angleThrow", &EnemyThrowAttack::angleThrow)
        .field("throwForce", &EnemyThrowAttack::throwForce)
        .field("addTorque", &EnemyThrowAttack::addTorque)
        .field("throwRate", &EnemyThrowAttack::throwRate)
        .field("throwPosition", &EnemyThrowAttack::throwPosition)
        .field("_Grenade", &EnemyThrowAttack::_Grenade)
        .field("delayWhenContactGround", &EnemyThrowAttack::delayWhenContactGround)
        .field("makeDamage", &EnemyThrowAttack::makeDamage)
        .field("radius", &EnemyThrowAttack::radius)
        .field("fireFX", &EnemyThrowAttack::fireFX).pooled()
        .field("targetPlayer", &EnemyThrowAttack::targetPlayer)
        .field("checkPoint", &EnemyThrowAttack::checkPoint)
        .field("radiusDetectPlayer", &EnemyThrowAttack::radiusDetectPlayer);
}

// Asks for the copies ahead of time, from the same stock that Throw takes them from.
void EnemyThrowAttack::Reserve() { CloneStock::of(engine()).want(_Grenade, EnemyLinks::kShotsInFlight); }

// The gap must be longer than throwRate, not equal to it. From the initial stamp, a rate of 3
// holds back throws until the level time is past 3.
bool EnemyThrowAttack::AllowAction() const { return engine().time.timeSinceLevelLoad - lastShoot > throwRate; }

bool EnemyThrowAttack::CheckPlayer() {
    // ThrowAuto needs no target and skips the physics query; other modes look in a circle around
    // checkPoint, or around the enemy itself when that is unset.
    if (throwAction == ThrowAction::ThrowAuto) return true;
    const engine::SceneObject* point = checkPoint.get();
    engine::Vec2 centre = (point ? point->transform() : transform()).position().xy();
    return engine::PhysicsWorld::of(engine()).overlapCircle(centre, radiusDetectPlayer, targetPlayer).has_value();
}

void EnemyThrowAttack::Action() {
    // Without a grenade template nothing can be thrown, so no cooldown is started.
    if (_Grenade) lastShoot = engine().time.timeSinceLevelLoad;
}

void EnemyThrowAttack::Throw(bool isFacingRight) {
    const engine::SceneObject* point = throwPosition.get();
    engine::Vec3 at = (point ? point->transform() : transform()).position();
    engine::SceneObject* bomb = CloneStock::of(engine()).take(_Grenade, at, engine::Quat::identity());
    if (!bomb) return;
    engine::SceneObject& made = *bomb;
    // This component's settings replace the clone's own values, so one grenade template can serve
    // enemies with different damage and radius.
    if (auto* grenade = made.GetComponent<Grenade>()) {
        grenade->delayBlowOnGrounded = delayWhenContactGround;
        grenade->makeDamage = makeDamage;
        grenade->radius = radius;
    }
    // The rotation has to come before the push, which follows the clone's right axis. A left throw
    // at 135 degrees gives an axis of about (-0.71, 0.71), up and to the left; angleThrow applies
    // to right throws.
    made.transform().setEulerAngles({0, 0, isFacingRight ? angleThrow : 135.0f});
    if (auto* body = made.GetComponent<engine::Body>()) {
        engine::Vec2 right = made.transform().right().xy();
        body->AddForce(right * throwForce);
        // Scaling by right.x makes the spin change sign with the side of the throw and fade as the
        // throw gets steeper.
        body->AddTorque(addTorque * right.x);
    }
    if (fireFX) {
        if (auto* fx = SpawnSystemHelper::GetNextObject(fireFX, true).get()) fx->transform().setPosition(at);
    }
}

}  // namespace game
