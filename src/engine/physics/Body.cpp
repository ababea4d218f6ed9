/*
 * Ties a component to its Box2D body in both directions. Enabling and disabling go through the
 * physics world, which owns the calls that create, sync and destroy the body. Transform writes are
 * pushed into Box2D by syncPose(), and simulated poses come back through writeBack(); both compare
 * with the last matched angle. Public fields are only compared and applied in applySettings(),
 * while velocities and forces reach the body directly. Angles are degrees on the public side and
 * radians in Box2D.
 */
#include "engine/physics/Body.hpp"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Affine2.hpp"
#include "engine/physics/Box2DMath.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {
namespace {

b2BodyType toB2(BodyType type) {
    switch (type) {
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Static: return b2_staticBody;
        // Dynamic shares the final return, so a value outside the enum becomes dynamic as well.
        case BodyType::Dynamic: break;
    }
    return b2_dynamicBody;
}

}  // namespace

DUSK_COMPONENT(Body);

void Body::Describe(TypeBuilder& b) {
    b.field("bodyType", &Body::bodyType)
        .field("mass", &Body::mass)
        .field("gravityScale", &Body::gravityScale)
        .field("linearDamping", &Body::linearDamping)
        .field("angularDamping", &Body::angularDamping)
        .field("freezeRotation", &Body::freezeRotation)
        .op("WakeUp", &Body::WakeUp);
}

void Body::OnEnable() { PhysicsWorld::of(engine()).addBody(*this); }

void Body::OnDisable() {
    if (live_.world) live_.world->removeBody(*this);
}

void Body::transformChanged() {
    if (live_.world) live_.world->bodyMoved(*this);
}

Vec2 Body::velocity() const { return live_.body ? fromB2(live_.body->GetLinearVelocity()) : live_.startVelocity; }

void Body::setVelocity(Vec2 velocity) {
    if (live_.body) live_.body->SetLinearVelocity(toB2(velocity));
    else live_.startVelocity = velocity;
}

float Body::angularVelocity() const {
    return live_.body ? live_.body->GetAngularVelocity() * kRad2Deg : live_.startAngularVelocity;
}

void Body::setAngularVelocity(float degreesPerSecond) {
    if (live_.body) live_.body->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
    else live_.startAngularVelocity = degreesPerSecond;
}

// Needs a live body; callers check for one first. On a type mismatch all pending settings are
// applied, not just the type.
void Body::settleType() {
    if (live_.body->GetType() != toB2(bodyType)) applySettings();
}

void Body::AddForce(Vec2 force, ForceMode mode) {
    if (!live_.body) return;
    settleType();
    // The `true` wakes a sleeping body, which would otherwise ignore the push.
    if (mode == ForceMode::Impulse) live_.body->ApplyLinearImpulseToCenter(toB2(force), true);
    else live_.body->ApplyForceToCenter(toB2(force), true);
}

void Body::AddForceAtPosition(Vec2 force, Vec2 position, ForceMode mode) {
    if (!live_.body) return;
    settleType();
    if (mode == ForceMode::Impulse) live_.body->ApplyLinearImpulse(toB2(force), toB2(position), true);
    else live_.body->ApplyForce(toB2(force), toB2(position), true);
}

void Body::AddRelativeForce(Vec2 force, ForceMode mode) {
    if (!live_.body) return;
    // Rotates by the angle Box2D holds now, then leaves the type check to AddForce().
    AddForce(fromB2(live_.body->GetWorldVector(toB2(force))), mode);
}

void Body::AddTorque(float torque, ForceMode mode) {
    if (!live_.body) return;
    settleType();
    if (mode == ForceMode::Impulse) live_.body->ApplyAngularImpulse(torque, true);
    else live_.body->ApplyTorque(torque, true);
}

bool Body::isAwake() const { return live_.body && live_.body->IsAwake(); }

void Body::WakeUp() {
    if (live_.body) live_.body->SetAwake(true);
}

// ---- Box2D side (called by the world) ------------------------------------------------------------

void Body::create(PhysicsWorld& world) {
    live_.world = &world;
    const Vec3 p = transform().position();
    const float angle = live_.turn.of(transform());
    const bool finite = std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(angle);
    if (!finite)
        Log::error("Body on \"" + sceneObject().name + "\": the transform is not finite; the body starts at the origin");
    b2BodyDef def;
    def.type = toB2(bodyType);
    def.position = finite ? b2Vec2{p.x, p.y} : b2Vec2{0, 0};
    def.angle = finite ? angle : 0;
    def.linearVelocity = toB2(live_.startVelocity);
    def.angularVelocity = live_.startAngularVelocity * kDeg2Rad;
    // Lets code that is handed a b2Body get back to this component.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    live_.body = world.world_.CreateBody(&def);
    // The starting point from which writeBack() measures turns.
    live_.angle = def.angle;
    // Forces refreshMass() to run even if no setting differs from the defaults of a new body.
    live_.massDirty = true;
    applySettings();
}

void Body::destroy() {
    if (!live_.body) return;
    // Saved before the body goes, so that a later create() resumes with the same motion and
    // velocity() still answers meanwhile.
    live_.startVelocity = fromB2(live_.body->GetLinearVelocity());
    live_.startAngularVelocity = live_.body->GetAngularVelocity() * kRad2Deg;
    live_.world->destroyBody(live_.body);
    live_.body = nullptr;
}

void Body::syncPose() {
    live_.dirty = false;
    const Vec3 p = transform().position();
    const float angle = live_.turn.of(transform());
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(angle)) {
        Log::error("Body on \"" + sceneObject().name + "\": the transform is not finite; the body stays where it was");
        return;
    }
    const b2Vec2 position{p.x, p.y};
    // A write that changes neither position nor angle is not a teleport. A change in z alone also
    // ends here.
    if (position == live_.body->GetPosition() && angle == live_.angle) return;
    live_.angle = angle;
    live_.teleported = true;
    live_.world->teleport(*live_.body, position, angle);
}

void Body::writeBack() {
    const b2Body& b = *live_.body;
    Transform& t = transform();
    const b2Vec2 p = b.GetPosition();
    const Vec3 old = t.position();
    // Box2D knows no z, so the old one is kept.
    if (p.x != old.x || p.y != old.y) t.setPosition({p.x, p.y, old.z});
    // Only the difference is applied: if the body went from 1.5 to 1.6 radians, the object turns
    // by 0.1, about 5.7 degrees.
    if (const float turn = b.GetAngle() - live_.angle; turn != 0) {
        // About the world Z axis, so a mirrored or turned object keeps its flip.
        t.setRotation(Quat::angleAxis(turn * kRad2Deg, {0, 0, 1}) * t.rotation());
        live_.angle = b.GetAngle();
    }
}

void Body::applySettings() {
    b2Body& b = *live_.body;
    // Box2D leaves a sleeping body asleep through these changes (gravity back on after a climb
    // would leave it hanging in the air), so any change wakes it.
    bool changed = false;
    if (b.GetType() != toB2(bodyType)) {
        b.SetType(toB2(bodyType));
        // SetType() and SetFixedRotation() make Box2D recompute the mass from the shapes, so
        // `mass` has to be put back after either.
        live_.massDirty = true;
    }
    if (b.GetGravityScale() != gravityScale) {
        b.SetGravityScale(gravityScale);
        changed = true;
    }
    if (b.GetLinearDamping() != linearDamping) {
        b.SetLinearDamping(linearDamping);
        changed = true;
    }
    if (b.GetAngularDamping() != angularDamping) {
        b.SetAngularDamping(angularDamping);
        changed = true;
    }
    if (b.IsFixedRotation() != freezeRotation) {
        b.SetFixedRotation(freezeRotation);
        live_.massDirty = true;
    }
    // Catches a new value in the `mass` field. Other body types are left out, since Box2D gives
    // them no mass to compare.
    if (b.GetType() == b2_dynamicBody && b.GetMass() != mass) live_.massDirty = true;
    if (live_.massDirty) {
        refreshMass();
        changed = true;
    }
    if (changed && b.GetType() != b2_staticBody) b.SetAwake(true);
}

void Body::refreshMass() {
    live_.massDirty = false;
    b2Body& b = *live_.body;
    // Nothing is lost by clearing the flag first: a later switch to dynamic sets it again.
    if (b.GetType() != b2_dynamicBody) return;
    // Written as a negation so that NaN fails too; infinity is left to the second test.
    if (!(mass > 0) || !std::isfinite(mass)) {
        Log::error("Body on \"" + sceneObject().name + "\": mass must be positive, got " + std::to_string(mass) +
                   "; using 1");
        // Corrects the field itself, so the same error is not logged again at the next refresh.
        mass = 1;
    }
    // Starts again from what the shapes give, so that scaling does not build on an earlier
    // scaling.
    b.ResetMassData();
    b2MassData data;
    b.GetMassData(&data);
    // Shapes give the distribution, `mass` the amount.
    const float k = data.mass > 0 ? mass / data.mass : 0.0f;
    // Inertia grows in step with mass: shapes of mass 4 and inertia 2 with `mass` 1 give k = 0.25
    // and inertia 0.5. If the shapes have no mass, k is 0 and so is the inertia.
    data.I *= k;
    data.mass = mass;
    b.SetMassData(&data);
}

}  // namespace engine
