#pragma once
// One collider found by an overlap query: a value snapshot.
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

class Collider;

struct OverlapHit {
    Ref<Collider> collider;
    Vec2 point;          // the collider's closest point to the query centre (the centre when inside)
    float distance = 0;  // from the query centre to `point`
};

}  // namespace engine
