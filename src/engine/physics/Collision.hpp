#pragma once
// What a collision callback receives, seen from the receiving side: a value snapshot.
#include <array>

#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

class Body;
class Collider;

struct Collision {
    Ref<Collider> collider;     // the other party's collider
    Ref<Collider> ownCollider;  // the receiving side's collider
    Ref<Body> body;             // the other party's body (empty when it has none)
    Vec2 normal;                // from the other collider towards the own one (zero on exit)
    std::array<Vec2, 2> points{};
    int pointCount = 0;         // 0 on exit
    Vec2 relativeVelocity;      // own velocity minus the other's
};

}  // namespace engine
