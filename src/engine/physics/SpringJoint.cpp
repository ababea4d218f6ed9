/*
 * Ties a Body to another Body or to a world point with a Box2D distance joint. Enabling checks the
 * fields and registers with the PhysicsWorld; sync then finds both bodies, makes, remakes or drops
 * the joint, and copies length and spring settings into it. live_ carries the world, the joint and
 * the one-time flags between those calls.
 */
#include "engine/physics/SpringJoint.hpp"

#include <box2d/box2d.h>

#include <cfloat>
#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Affine2.hpp"
#include "engine/physics/Body.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

DUSK_COMPONENT(SpringJoint);

void SpringJoint::Describe(TypeBuilder& b) {
    b.field("connectedBody", &SpringJoint::connectedBody)
        .field("anchor", &SpringJoint::anchor)
        .field("connectedAnchor", &SpringJoint::connectedAnchor)
        .field("autoConfigureDistance", &SpringJoint::autoConfigureDistance)
        .field("distance", &SpringJoint::distance)
        .field("frequency", &SpringJoint::frequency)
        .field("dampingRatio", &SpringJoint::dampingRatio);
}

// Asked on enabling and again in every sync, because the fields can change while the joint is
// live.
std::string SpringJoint::problem() const {
    if (!GetComponent<Body>()) return "needs a Body on the same object";
    if (!std::isfinite(distance) || distance < 0) return "distance must be zero or more";
    if (!std::isfinite(frequency) || frequency < 0) return "frequency must be zero or more";
    if (!std::isfinite(dampingRatio) || dampingRatio < 0) return "dampingRatio must be zero or more";
    return {};
}

void SpringJoint::OnEnable() {
    if (std::string p = problem(); !p.empty()) {
        Log::error("SpringJoint on \"" + sceneObject().name + "\": " + p + "; the joint is disabled");
        setEnabled(false);
        return;
    }
    PhysicsWorld::of(engine()).addJoint(*this);
}

void SpringJoint::OnDisable() {
    // live_.world starts out null, and OnEnable can return before addJoint, so there may be no
    // world to leave.
    if (live_.world) live_.world->removeJoint(*this);
}

float SpringJoint::currentDistance() const {
    return live_.joint ? live_.joint->GetCurrentLength() : 0.0f;
}

// Can be called repeatedly, since the pointer is cleared. live_.configured is left set, so a joint
// made later keeps its measured distance.
void SpringJoint::release() {
    if (live_.joint) live_.world->world_.DestroyJoint(live_.joint);
    live_.joint = nullptr;
}

void SpringJoint::sync() {
    PhysicsWorld& world = *live_.world;
    const Body* own = GetComponent<Body>();
    b2Body* a = own && own->simulated() ? own->live_.body : nullptr;
    // A connected body that was set and is gone lets go; none at all holds to the world.
    const Body* other = connectedBody.get();
    b2Body* b = connectedBody.key() ? (other && other->simulated() ? other->live_.body : nullptr) : &world.anchorBody();
    // `reported` limits the log to one message per spell of trouble; it clears once the fields are
    // valid again.
    std::string p = problem();
    if (!p.empty() && !live_.reported)
        Log::error("SpringJoint on \"" + sceneObject().name + "\": " + p + "; the joint lets go");
    live_.reported = !p.empty();
    // Box2D asserts that a joint's two bodies differ, so a == b has to stop here.
    if (!a || !b || a == b || !p.empty()) return release();
    // A Box2D joint cannot change its bodies, so a new body at either end means a new joint.
    if (live_.joint && (live_.joint->GetBodyA() != a || live_.joint->GetBodyB() != b)) release();

    if (!live_.joint) {
        const b2Vec2 worldA = [&] {
            Vec2 w = Affine2::of(transform()).apply(anchor);
            return b2Vec2{w.x, w.y};
        }();
        const b2Vec2 worldB = [&] {
            Vec2 w = other ? Affine2::of(other->transform()).apply(connectedAnchor) : connectedAnchor;
            return b2Vec2{w.x, w.y};
        }();
        // Measures once: anchors at (0,0) and (3,4) set distance to 5, and a joint remade after
        // the bodies have moved still uses 5.
        if (autoConfigureDistance && !live_.configured) distance = (worldA - worldB).Length();
        live_.configured = true;
        b2DistanceJointDef def;
        def.bodyA = a;
        def.bodyB = b;
        def.localAnchorA = a->GetLocalPoint(worldA);
        def.localAnchorB = b->GetLocalPoint(worldB);
        def.length = distance;
        def.userData.pointer = reinterpret_cast<uintptr_t>(this);
        live_.joint = static_cast<b2DistanceJoint*>(world.world_.CreateJoint(&def));
    }

    b2DistanceJoint& j = *live_.joint;
    // Box2D raises a length to at least b2_linearSlop. Comparing with the raised value keeps a
    // distance of 0 from calling SetLength at every step, which would clear the joint's stored
    // impulse.
    if (j.GetLength() != std::max(distance, b2_linearSlop)) j.SetLength(distance);
    float stiffness = 0, damping = 0;
    if (frequency > 0) {
        // Converts Hz and damping ratio using the bodies' current masses. With mass 1 against a
        // body of zero mass, 2 Hz gives (2 pi * 2)^2, a stiffness of about 158.
        b2LinearStiffness(stiffness, damping, frequency, dampingRatio, a, b);
        // A spring stretches freely; only a rigid joint is held at its length.
        j.SetMinLength(0);
        j.SetMaxLength(1e5f);  // finite: Box2D turns an infinite limit into NaN speeds
    } else {
        // Equal limits with zero stiffness and damping make Box2D solve the joint as a rigid rod.
        j.SetMinLength(j.GetLength());
        j.SetMaxLength(j.GetLength());
    }
    j.SetStiffness(stiffness);
    j.SetDamping(damping);
}

}  // namespace engine
