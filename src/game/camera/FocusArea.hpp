#pragma once
// The rectangle the character's box pushes around; the camera follows its centre.
#include "engine/core/Math.hpp"

namespace game {

struct FocusArea {
    engine::Vec2 centre;
    engine::Vec2 velocity;  // the shift of the last update
    float left = 0, right = 0, top = 0, bottom = 0;

    FocusArea() = default;
    // Centred on the box horizontally, resting on its bottom edge.
    FocusArea(engine::Rect box, engine::Vec2 size);
    // Moves only by what the box pokes out of the area.
    void Update(engine::Rect box);
};

}  // namespace game
