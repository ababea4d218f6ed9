#include "game/player/Controller2D.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Engine.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace game {

using engine::RaycastHit;
using engine::Vec2;
using engine::Vec3;
using engine::math::sign;

DUSK_COMPONENT(Controller2D);

namespace {

constexpr engine::Vec2 kDown{0, -1};

// Unsigned angle in degrees between the surface normal and straight up.
float slopeAngleOf(const RaycastHit& hit) { return engine::math::angle(hit.normal, {0, 1}); }

float tanDegrees(float degrees) { return std::tan(degrees * engine::kDeg2Rad); }

bool isOneWay(const RaycastHit& hit) {
    const engine::Collider* collider = hit.collider.get();
    return collider && collider->sceneObject().CompareTag("Through");
}

}  // namespace

void Controller2D::Describe(engine::TypeBuilder& b) {
    RaycastController::Describe(b);
    b.field("maxClimbAngle", &Controller2D::maxClimbAngle)
        .field("maxDescendAngle", &Controller2D::maxDescendAngle)
        .field("checkGroundAheadLength", &Controller2D::checkGroundAheadLength)
        .field("HandlePhysic", &Controller2D::HandlePhysic)
        .op("ResetFallingThroughPlatform", &Controller2D::ResetFallingThroughPlatform);
}

// Room for the hits a ray meets in a crowd, so a mover's first steps in play allocate nothing.
void Controller2D::Reserve() { hits_.reserve(kRoom); }

const std::vector<RaycastHit>& Controller2D::castAll(Vec2 origin, Vec2 direction, float length) {
    // Trigger areas never stop a mover; content keeps them off the solid layers anyway.
    engine::PhysicsWorld::of(engine()).raycastAll(origin, direction, length, collisionMask,
                                                  engine::QueryOptions{.includeTriggers = false}, hits_);
    std::erase_if(hits_, [this](const RaycastHit& hit) {
        const engine::Collider* collider = hit.collider.get();
        return !collider || &collider->sceneObject() == &sceneObject();
    });
    return hits_;
}

void Controller2D::Move(Vec3 velocity, bool standingOnPlatform) { Move(velocity, Vec2{}, standingOnPlatform); }

void Controller2D::Move(Vec3 velocity, Vec2 input, bool standingOnPlatform) {
    if (!requireBox()) return;
    UpdateRaycastOrigins();
    // Every ray of this move starts at the box and reaches about as far as the move (a snap to
    // ground along the steepest slope goes furthest): their colliders are looked up once. A ray
    // reaching beyond still finds everything, the ordinary way.
    const float reach = 6 * (std::fabs(velocity.x) + std::fabs(velocity.y)) + 10 * skinWidth;
    const RaycastOrigins& box = raycastOrigins;
    engine::PhysicsWorld::RayRegion region(
        engine::PhysicsWorld::of(engine()),
        {box.bottomLeft.x - reach, box.bottomLeft.y - reach, box.topRight.x - box.bottomLeft.x + 2 * reach,
         box.topRight.y - box.bottomLeft.y + 2 * reach});
    bool wasGrounded = collisions.below;
    collisions.Reset();
    playerInput = input;
    collisions.velocityOld = velocity;
    if (velocity.x != 0) collisions.faceDir = static_cast<int>(sign(velocity.x));
    if (velocity.y < 0) DescendSlope(velocity);
    if (HandlePhysic) {
        if (horizontalCollide) HorizontalCollisions(velocity);
        if (velocity.y != 0) VerticalCollisions(velocity);
        if (wasGrounded && !collisions.below && (velocity.y <= 0 || collisions.climbingSlope)) SnapToGround(velocity);
    }
    // A blocked side moves nothing sideways this frame; the gap to the wall stays.
    if (collisions.left || collisions.right) velocity.x = 0;
    transform().setPosition(transform().position() + velocity);
    if (standingOnPlatform) collisions.below = true;
}

void Controller2D::ClimbSlope(Vec3& velocity, float slopeAngle) {
    float moveDistance = std::fabs(velocity.x);
    float climbY = std::sin(slopeAngle * engine::kDeg2Rad) * moveDistance;
    if (velocity.y > climbY) return;  // jumping faster than the slope rises
    velocity.y = climbY;
    velocity.x = std::cos(slopeAngle * engine::kDeg2Rad) * moveDistance * sign(velocity.x);
    collisions.slopeAngle = slopeAngle;
    collisions.climbingSlope = true;
    collisions.below = true;
}

void Controller2D::DescendSlope(Vec3& velocity) {
    float directionX = sign(velocity.x);
    Vec2 origin = directionX == -1 ? raycastOrigins.bottomRight : raycastOrigins.bottomLeft;
    // Only a surface within tan(angle)·|dx| of the foot is followed, so the ray need not reach
    // further than the steepest followable slope allows.
    float reach = maxDescendAngle < 90 ? skinWidth + tanDegrees(maxDescendAngle) * std::fabs(velocity.x) + 1e-3f
                                       : engine::PhysicsWorld::kInfinity;
    for (const RaycastHit& hit : castAll(origin, kDown, reach)) {
        float angle = slopeAngleOf(hit);
        if (angle == 0 || angle > maxDescendAngle || sign(hit.normal.x) != directionX) continue;
        if (hit.distance - skinWidth > tanDegrees(angle) * std::fabs(velocity.x)) continue;
        float moveDistance = std::fabs(velocity.x);
        velocity.x = std::cos(angle * engine::kDeg2Rad) * moveDistance * sign(velocity.x);
        velocity.y -= std::sin(angle * engine::kDeg2Rad) * moveDistance;
        collisions.slopeAngle = angle;
        collisions.descendingSlope = true;
        collisions.below = true;
    }
}

void Controller2D::HorizontalCollisions(Vec3& velocity) {
    float directionX = static_cast<float>(collisions.faceDir);
    float rayLength = std::fabs(velocity.x) + skinWidth;
    if (std::fabs(velocity.x) < skinWidth) rayLength = 5 * skinWidth;

    for (int i = 0; i < horizontalRayCount; ++i) {
        Vec2 origin = (directionX == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight) +
                      Vec2{0, horizontalRaySpacing * static_cast<float>(i)};
        for (const RaycastHit& hit : castAll(origin, {directionX, 0}, rayLength)) {
            // A nearer hit has already stopped this ray: what lies behind it cannot be reached.
            if (hit.distance > rayLength) continue;
            if (hit.distance == 0 || isOneWay(hit)) continue;
            float angle = slopeAngleOf(hit);
            if (i == 0 && angle <= maxClimbAngle) {
                if (collisions.descendingSlope) {
                    // From going down straight into going up: undo the descent correction.
                    collisions.descendingSlope = false;
                    velocity = collisions.velocityOld;
                }
                float distanceToSlopeStart = 0;
                if (angle != collisions.slopeAngleOld) {
                    distanceToSlopeStart = hit.distance - skinWidth;
                    velocity.x -= distanceToSlopeStart * directionX;
                }
                ClimbSlope(velocity, angle);
                velocity.x += distanceToSlopeStart * directionX;  // the gap to the slope's foot is walked flat
            }
            if (!collisions.climbingSlope || angle > maxClimbAngle) {
                velocity.x = (hit.distance - skinWidth) * directionX;
                rayLength = hit.distance;
                if (collisions.climbingSlope) velocity.y = tanDegrees(collisions.slopeAngle) * std::fabs(velocity.x);
                collisions.left = directionX == -1;
                collisions.right = directionX == 1;
                collisions.ClosestHit = hit;
            }
        }
    }
}

void Controller2D::VerticalCollisions(Vec3& velocity) {
    float directionY = sign(velocity.y);
    float rayLength = std::fabs(velocity.y) + skinWidth;

    for (int i = 0; i < verticalRayCount; ++i) {
        Vec2 origin = (directionY == -1 ? raycastOrigins.bottomLeft : raycastOrigins.topLeft) +
                      Vec2{verticalRaySpacing * static_cast<float>(i) + velocity.x, 0};
        for (const RaycastHit& hit : castAll(origin, {0, directionY}, rayLength)) {
            // The nearest blocking hit wins: a one-way platform above the ground stops a fast fall.
            if (hit.distance > rayLength) continue;
            if (isOneWay(hit)) {
                if (directionY == 1 || hit.distance == 0 || collisions.fallingThroughPlatform) continue;
                if (playerInput.y == -1) {
                    collisions.fallingThroughPlatform = true;
                    Invoke("ResetFallingThroughPlatform", 0.1f);
                    continue;
                }
            }
            velocity.y = (hit.distance - skinWidth) * directionY;
            rayLength = hit.distance;
            // A ceiling while climbing also cuts the progress along the slope.
            if (collisions.climbingSlope && collisions.slopeAngle > 0)
                velocity.x = velocity.y / tanDegrees(collisions.slopeAngle) * sign(velocity.x);
            collisions.below = directionY == -1;
            collisions.above = directionY == 1;
            collisions.ClosestHit = hit;
        }
    }

    if (collisions.climbingSlope) {
        // A change of slope within this move: stop where the new slope begins.
        float directionX = sign(velocity.x);
        float length = std::fabs(velocity.x) + skinWidth;
        Vec2 origin = (directionX == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight) + Vec2{0, velocity.y};
        for (const RaycastHit& hit : castAll(origin, {directionX, 0}, length)) {
            if (hit.distance > length) continue;
            float angle = slopeAngleOf(hit);
            if (angle == collisions.slopeAngle) continue;
            velocity.x = (hit.distance - skinWidth) * directionX;
            collisions.slopeAngle = angle;
            length = hit.distance;
        }
    }
}

void Controller2D::SnapToGround(Vec3& velocity) {
    // The steepest surface followed rises or falls at most this far over the move.
    float steepest = std::min(std::max(maxClimbAngle, maxDescendAngle), 80.0f);
    float reach = skinWidth + tanDegrees(steepest) * std::fabs(velocity.x) + 1e-3f;
    float limit = std::max(maxClimbAngle, maxDescendAngle);
    std::optional<RaycastHit> nearest;
    for (int i = 0; i < verticalRayCount; ++i) {
        Vec2 origin = raycastOrigins.bottomLeft + Vec2{verticalRaySpacing * static_cast<float>(i) + velocity.x, velocity.y};
        for (const RaycastHit& hit : castAll(origin, kDown, reach)) {
            if (hit.distance == 0) continue;
            if (isOneWay(hit) && (collisions.fallingThroughPlatform || playerInput.y == -1)) continue;
            if (slopeAngleOf(hit) > limit) continue;
            if (!nearest || hit.distance < nearest->distance) nearest = hit;
            break;  // nearest first: the rest of this ray lies behind it
        }
    }
    if (!nearest) return;  // a real edge: the box falls
    velocity.y -= nearest->distance - skinWidth;
    collisions.below = true;
    collisions.slopeAngle = slopeAngleOf(*nearest);
    collisions.ClosestHit = *nearest;
}

bool Controller2D::isGrounedAhead(bool isFacingRight) {
    Vec2 origin = isFacingRight ? raycastOrigins.bottomRight : raycastOrigins.bottomLeft;
    return !castAll(origin, kDown, checkGroundAheadLength).empty();
}

void Controller2D::ResetFallingThroughPlatform() { collisions.fallingThroughPlatform = false; }

}  // namespace game
