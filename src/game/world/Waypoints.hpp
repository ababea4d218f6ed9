#pragma once
// The leg movement shared by every waypoint mover (platforms, the falling spike, SimplePathedMoving):
// where a mover stands on its path, and one frame of travel along the current leg with easing.
#include <vector>

#include "engine/core/Math.hpp"

namespace game {

// A mover's place on its path. Kept whole so a mover that does not advance this frame can keep it.
struct PathPlace {
    int fromWaypointIndex = 0;
    float percentBetweenWaypoints = 0;  // progress 0..1 on the current leg
    double nextMoveTime = 0;            // game time before which the mover rests; double as the clock is
};

namespace Waypoints {

// x^a / (x^a + (1 - x)^a) with a = easeAmount + 1 (0 = linear).
float Ease(float x, float easeAmount);

// One frame of travel from `place` at game time `now`. Returns the new position on the path and sets
// `legEnded` when this frame reached the end of a leg (the index has already moved on; the caller
// applies its end-of-path rule and its wait). Fewer than 2 points is no path: `current` comes back.
// A zero-length leg ends as soon as any time passes.
engine::Vec3 Advance(const std::vector<engine::Vec3>& points, PathPlace& place, float speed, float easeAmount,
                     float dt, double now, engine::Vec3 current, bool& legEnded);

// Local offsets placed at `origin`, into `world` (its room kept).
void ToWorld(const std::vector<engine::Vec3>& local, engine::Vec3 origin, std::vector<engine::Vec3>& world);

// A path needs at least two points.
inline bool HasPath(size_t count) { return count >= 2; }

}  // namespace Waypoints
}  // namespace game
