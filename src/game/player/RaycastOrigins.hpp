#pragma once
// The four corners of a mover's box, inset by the skin width, in world coordinates.
#include "engine/core/Math.hpp"

namespace game {

struct RaycastOrigins {
    engine::Vec2 topLeft, topRight;
    engine::Vec2 bottomLeft, bottomRight;
};

}  // namespace game
