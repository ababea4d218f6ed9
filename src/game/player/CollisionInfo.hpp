#pragma once
// What the last Controller2D::Move touched. Rebuilt by every move; read it after the move and
// before the next one.
#include "engine/core/Math.hpp"
#include "engine/physics/RaycastHit.hpp"

namespace game {

struct CollisionInfo {
    bool above = false;
    bool below = false;  // grounded: stopped below, on a slope, or carried by a platform
    bool left = false;
    bool right = false;
    // The last hit that stopped a ray; kept across moves. Its collider handle reads empty once that
    // collider is gone.
    engine::RaycastHit ClosestHit;
    bool climbingSlope = false;
    bool descendingSlope = false;
    float slopeAngle = 0;     // degrees
    float slopeAngleOld = 0;  // slopeAngle of the previous move
    engine::Vec3 velocityOld;  // the displacement as asked for, before any correction
    int faceDir = 1;           // sign of the last non-zero horizontal displacement
    bool fallingThroughPlatform = false;

    // Clears the per-move flags; the hit, the requested displacement, the facing and the
    // drop-through state carry over.
    void Reset() {
        above = below = false;
        left = right = false;
        climbingSlope = descendingSlope = false;
        slopeAngleOld = slopeAngle;
        slopeAngle = 0;
    }
};

}  // namespace game
