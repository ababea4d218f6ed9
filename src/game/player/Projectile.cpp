/*
 * Gives a flying object its lives and its hit test. A life begins in beginLife(), reached from
 * both Initialize() and OnEnable(), so a pooled object starts with its own reach and heading.
 * Update() then casts from lastPosition to the present position and passes each collider to one
 * hook, and LateUpdate() moves lastPosition up. While a hit is handed over, the shared delivering_
 * names its projectile, which ShotByPlayer() relies on.
 */
#include "game/player/Projectile.hpp"

#include <cmath>

#include "engine/content/ProjectSettings.hpp"  // layer masks in content
#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/core/ICanTakeDamage.hpp"
#include "game/player/Player.hpp"
#include "game/player/SimpleProjectile.hpp"

namespace game {

DUSK_COMPONENT(Projectile);

// Room for what one sweep crosses, so a shot's first flight allocates nothing either.
void Projectile::Reserve() { hits_.reserve(kRoom); }

void Projectile::Describe(engine::TypeBuilder& b) {
    b.field("Speed", &Projectile::Speed)
        .field("Damage", &Projectile::Damage)
        .field("LayerCollision", &Projectile::LayerCollision)
        .field("isPower", &Projectile::isPower)
        .field("isUseRadar", &Projectile::isUseRadar)
        .field("radarRadius", &Projectile::radarRadius)
        .op("SetUseRadarDelay", &Projectile::SetUseRadarDelay);
}

void Projectile::OnEnable() { beginLife(); }

void Projectile::beginLife() {
    // The reach as authored, taken before any life can change it (Initialize may come before Awake).
    if (!reachKept_) {
        templateLayerCollision_ = LayerCollision;
        reachKept_ = true;
    }
    LayerCollision = templateLayerCollision_;
    // Undoes a deflection left from the last life: a Speed of 10 sent back is -10 and becomes 10
    // again. After two deflections the sign is already right and the flag is false.
    if (deflected_) Speed = -Speed;
    deflected_ = false;
    lastPosition = transform().position().xy();
}

void Projectile::Initialize(engine::SceneObject* owner, engine::Vec2 direction, engine::Vec2 initialVelocity,
                            bool powerBullet, bool _isUseRadar, int damage, float speed) {
    // Comes first so that the sign of Speed is restored before the lines below store or replace
    // it.
    beginLife();
    isPower = powerBullet;
    // A negative damage means keep the present value; zero is a real value and is taken over.
    if (damage >= 0) Damage = damage;
    if (speed > 0) {
        newSpeed = true;
        originalSpeed = Speed;
        Speed = speed;
    } else if (newSpeed) {
        newSpeed = false;
        Speed = originalSpeed;
    }
    // The angle is measured from the positive x axis: {1, 0} gives 0 degrees, {0, 1} gives 90 and
    // {-1, 0} gives 180.
    float degrees = std::atan2(direction.y, direction.x) * engine::kRad2Deg;
    transform().setEulerAngles({0, 0, degrees});
    owner_ = owner;
    if (_isUseRadar) Invoke("SetUseRadarDelay", 0.3f);
    direction_ = direction;
    initialVelocity_ = initialVelocity;
    OnInitialized();
}

void Projectile::SetUseRadarDelay() { isUseRadar = true; }

void Projectile::Deflect(engine::LayerMask enemies) {
    Speed = -Speed;
    deflected_ = !deflected_;
    LayerCollision = LayerCollision | enemies;
}

void Projectile::deliverHit(ICanTakeDamage& receiver, int damage, engine::Vec2 force, engine::SceneObject* instigator,
                            engine::Vec3 hitPoint) {
    engine::Ref<Projectile> outer = delivering_;  // a hit may set off another projectile's
    delivering_ = this;
    receiver.TakeDamage(damage, force, instigator, hitPoint);
    // Puts back the outer projectile rather than clearing: if A's hit sets off B's, Delivering()
    // names A again once B's call returns.
    delivering_ = outer;
}

bool Projectile::ShotByPlayer(const engine::SceneObject* instigator) {
    // The projectile being delivered goes first, because the instigator may then be the thrower,
    // which need not carry a Projectile itself.
    const Projectile* shot = Delivering();
    if (!shot && instigator) shot = instigator->GetComponent<Projectile>();
    const engine::SceneObject* thrower = shot ? shot->Owner().get() : nullptr;
    return thrower && thrower->GetComponent<Player>();
}

void Projectile::Update() {
    engine::Vec2 now = transform().position().xy();
    engine::Vec2 path = now - lastPosition;
    float length = path.length();
    // An object that has not moved gives the ray no direction, so there is nothing to sweep.
    if (length <= 1e-6f) return;
    engine::PhysicsWorld::of(engine()).raycastAll(lastPosition, path, length, LayerCollision, {}, hits_);
    const engine::SceneObject& self = sceneObject();
    for (const engine::RaycastHit& hit : hits_) {
        engine::Collider* collider = hit.collider.get();
        if (!collider) continue;  // removed by an earlier hook of this sweep
        engine::SceneObject& other = collider->sceneObject();
        if (other.transform().isChildOf(self)) continue;  // its own colliders
        if (auto* dart = other.GetComponent<SimpleProjectile>(); dart && dart->Owner() == owner_) {
            // Tested before the damage branch, so darts of one thrower do not hit each other as
            // targets.
            OnCollideOwner();
        } else if (auto* receiver = other.GetComponentInParent<ICanTakeDamage>()) {
            // A target that is itself a projectile goes to the general hook even though it can
            // take damage.
            if (other.GetComponent<Projectile>()) OnCollideOther(hit);
            else OnCollideTakeDamage(hit, *receiver);
        } else {
            OnCollideOther(hit);
        }
    }
}

// The object must be moved before Update() sweeps; a step made between the sweep and this line
// would count as already swept.
void Projectile::LateUpdate() { lastPosition = transform().position().xy(); }

}  // namespace game
