/*
 * Movement along a looping list of points, split into small functions that keep no state. Advance
 * reads and updates the caller's PathPlace, turns linear progress into eased progress through
 * Ease, and flags the end of a leg for the caller to act on.
 */
#include "game/world/Waypoints.hpp"

#include <cmath>

namespace game::Waypoints {

using engine::Vec3;

float Ease(float x, float easeAmount) {
    float a = easeAmount + 1;
    // With easeAmount 1, x = 0.25 gives 0.0625 / (0.0625 + 0.5625) = 0.1, a slow start.
    float xa = std::pow(x, a);
    float denominator = xa + std::pow(1 - x, a);
    return denominator > 0 ? xa / denominator : x;
}

Vec3 Advance(const std::vector<Vec3>& points, PathPlace& place, float speed, float easeAmount, float dt, double now,
             Vec3 current, bool& legEnded) {
    legEnded = false;
    const int n = static_cast<int>(points.size());
    if (!HasPath(points.size()) || now < place.nextMoveTime) return current;
    // Wraps an index that ran past the end, and a negative one too: with 3 points, -1 becomes 2.
    place.fromWaypointIndex = ((place.fromWaypointIndex % n) + n) % n;
    const int to = (place.fromWaypointIndex + 1) % n;
    const Vec3 from = points[place.fromWaypointIndex];
    const Vec3 target = points[to];
    const float distance = Vec3::distance(from, target);
    if (distance > 0) place.percentBetweenWaypoints += dt * speed / distance;
    else if (dt > 0) place.percentBetweenWaypoints = 1;
    place.percentBetweenWaypoints = engine::math::clamp01(place.percentBetweenWaypoints);
    const float eased = engine::math::clamp01(Ease(place.percentBetweenWaypoints, easeAmount));
    const Vec3 position = from + (target - from) * eased;
    if (place.percentBetweenWaypoints >= 1) {
        // Travel beyond the end of the leg is dropped, not carried into the next.
        place.percentBetweenWaypoints = 0;
        place.fromWaypointIndex += 1;
        legEnded = true;
    }
    return position;
}

void ToWorld(const std::vector<Vec3>& local, Vec3 origin, std::vector<Vec3>& world) {
    world.clear();
    world.reserve(local.size());
    for (const Vec3& p : local) world.push_back(p + origin);
}

}  // namespace game::Waypoints
