#pragma once
// The ray-cast mover shared by everything that walks: it takes this frame's displacement, shortens
// it so the box stops at solid geometry, walks it up and down slopes, lets it through one-way
// platforms (tag "Through"), records what it touched in `collisions` and moves the object.
// Call Move at most once per frame and read `collisions` after it.
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/physics/RaycastHit.hpp"
#include "game/player/CollisionInfo.hpp"
#include "game/player/RaycastController.hpp"

namespace game {

class Controller2D : public RaycastController {
public:
    float maxClimbAngle = 80;    // degrees; steeper is a wall
    float maxDescendAngle = 80;  // degrees; steeper is left, not followed down
    float checkGroundAheadLength = 0.35f;
    CollisionInfo collisions;
    // The steering input of the last move; a y of exactly -1 drops through one-way platforms.
    engine::Vec2 playerInput;
    // False: the object moves without being stopped by anything (dying characters fall out).
    bool HandlePhysic = true;

    static void Describe(engine::TypeBuilder& b);
    void Reserve() override;

    // `velocity` is this frame's displacement (speed already times frame time).
    void Move(engine::Vec3 velocity, engine::Vec2 input, bool standingOnPlatform);
    void Move(engine::Vec3 velocity, bool standingOnPlatform);
    // Ground under the front bottom corner within checkGroundAheadLength (one-way platforms count).
    bool isGrounedAhead(bool isFacingRight);
    // Ends the drop through one-way platforms (scheduled as "ResetFallingThroughPlatform").
    void ResetFallingThroughPlatform();

    // Steps of Move, correcting the displacement in place.
    void ClimbSlope(engine::Vec3& velocity, float slopeAngle);
    void DescendSlope(engine::Vec3& velocity);

private:
    void HorizontalCollisions(engine::Vec3& velocity);
    void VerticalCollisions(engine::Vec3& velocity);
    // A box that stood on the ground and would leave it without jumping (over a crest, up onto a flat
    // top or down onto a slope) is set back on the surface just below, so it stays grounded.
    void SnapToGround(engine::Vec3& velocity);
    // Every hit on the ray nearest first, without this object's own colliders or trigger areas.
    const std::vector<engine::RaycastHit>& castAll(engine::Vec2 origin, engine::Vec2 direction, float length);

    static constexpr size_t kRoom = 8;
    std::vector<engine::RaycastHit> hits_;  // scratch, reused by every ray
};

}  // namespace game
