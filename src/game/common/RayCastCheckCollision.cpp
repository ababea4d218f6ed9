/*
 * Casts four rays from a reference point and stores in State whether each hit something on the
 * mask. Readers take State directly, so it holds the result of the last probe and not of the
 * moment it is read. One probe runs in Start and one in each Update.
 */
#include "game/common/RayCastCheckCollision.hpp"

#include "engine/content/ProjectSettings.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace game {

DUSK_COMPONENT(RayCastCheckCollision);

void RayCastCheckCollision::Describe(engine::TypeBuilder& b) {
    b.field("RaycastPoint", &RayCastCheckCollision::RaycastPoint)
        .field("CollisionMask", &RayCastCheckCollision::CollisionMask)
        .field("rayLengthLeft", &RayCastCheckCollision::rayLengthLeft)
        .field("rayLengthRight", &RayCastCheckCollision::rayLengthRight)
        .field("rayLengthBottom", &RayCastCheckCollision::rayLengthBottom)
        .field("rayBottomRange", &RayCastCheckCollision::rayBottomRange);
}

void RayCastCheckCollision::Start() {
    if (!RaycastPoint) RaycastPoint = &sceneObject();
    // Probing here fills State before the first Update, so an early reader does not see the
    // all-false defaults.
    Probe();
}

void RayCastCheckCollision::Update() { Probe(); }

void RayCastCheckCollision::Probe() {
    const engine::SceneObject* point = RaycastPoint.get();
    // With the point gone, State keeps the values of the last probe.
    if (!point) return;
    const engine::Vec2 p = point->transform().position().xy();
    engine::PhysicsWorld& physics = engine::PhysicsWorld::of(engine());
    auto hits = [&](engine::Vec2 from, engine::Vec2 direction, float length) {
        return physics.raycast(from, direction, length, CollisionMask).has_value();
    };
    State.isCollidingLeft = hits(p + engine::Vec2{0, 0.2f}, {-1, 0}, rayLengthLeft);
    State.isCollidingRight = hits(p + engine::Vec2{0, 0.2f}, {1, 0}, rayLengthRight);
    // With the point at (0, 0) and the default sizes, the downward rays start at (-0.3, -0.1) and
    // (0.3, -0.1) and reach down to y = -2.1. The side rays start at the centre line, so their
    // lengths include the object's own half width.
    State.isCollidingBottomLeft = hits(p + engine::Vec2{-rayBottomRange * 0.5f, -0.1f}, {0, -1}, rayLengthBottom);
    State.isCollidingBottomRight = hits(p + engine::Vec2{rayBottomRange * 0.5f, -0.1f}, {0, -1}, rayLengthBottom);
}

}  // namespace game
