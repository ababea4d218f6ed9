/*
 * Moves a platform along its waypoints and takes its riders with it. Start fixes the path in world
 * space around the starting position; each Update then works out the step, the riders it affects
 * and finally the move, in that order, because the riders are looked for from where the platform
 * still stands.
 */
#include "game/world/PlatformController.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

using engine::Vec3;

DUSK_COMPONENT(PlatformController);

void PlatformController::Describe(engine::TypeBuilder& b) {
    RiderCarrier::Describe(b);
    b.field("localWaypoints", &PlatformController::localWaypoints)
        .field("speed", &PlatformController::speed)
        .field("cyclic", &PlatformController::cyclic)
        .field("waitTime", &PlatformController::waitTime)
        .field("easeAmount", &PlatformController::easeAmount);
}

void PlatformController::Start() {
    RiderCarrier::Start();
    Waypoints::ToWorld(localWaypoints, transform().position(), globalWaypoints);
}

Vec3 PlatformController::CalculatePlatformMovement() {
    const Vec3 current = transform().position();
    const double now = engine().time.time;
    bool legEnded = false;
    Vec3 position =
        Waypoints::Advance(globalWaypoints, place, speed, easeAmount, engine().time.deltaTime, now, current, legEnded);
    if (legEnded) {
        const int n = static_cast<int>(globalWaypoints.size());
        // With points A, B, C, reaching index 2 turns the list into C, B, A and the index into 0,
        // so the way back runs as an ordinary forward path.
        if (!cyclic && place.fromWaypointIndex >= n - 1) {
            place.fromWaypointIndex = 0;
            std::reverse(globalWaypoints.begin(), globalWaypoints.end());
        }
        // The rest applies at each waypoint, not just at the ends.
        place.nextMoveTime = now + waitTime;
    }
    return position - current;
}

void PlatformController::Update() {
    if (!requireBox()) return;
    UpdateRaycastOrigins();
    const Vec3 displacement = CalculatePlatformMovement();
    CalculatePassengerMovement(displacement);
    MoveCarrying(displacement);
}

}  // namespace game
