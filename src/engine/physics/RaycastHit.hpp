#pragma once
// One hit of a ray, line or shape cast: a value snapshot, nothing in it points into the world.
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

class Collider;

struct RaycastHit {
    Vec2 point;         // where the cast touches the collider (the origin when it starts inside)
    Vec2 normal;        // the collider's surface normal there (-direction when the cast starts inside)
    float distance = 0;  // how far the cast travelled
    float fraction = 0;  // distance / requested distance (0 for an infinite cast)
    Ref<Collider> collider;
};

}  // namespace engine
