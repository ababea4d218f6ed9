#pragma once
// The part of an image a fill amount shows, in screen pixels (y down). Horizontal fills keep a
// strip from the origin side; radial fills sweep from the origin's edge centre around the middle.
#include <vector>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Math.hpp"

namespace engine {

enum class FillMethod { None, Horizontal, Radial };
// Horizontal: Right fills from the right, the others from the left. Radial: the edge it starts at.
enum class FillOrigin { Left, Right, Top, Bottom };

class ImageFill {
public:
    // `amount` (clamped to 0..1; not a number counts as 0) of the rectangle's width, from the left or the right.
    static Rect horizontal(Rect rect, float amount, FillOrigin origin);
    // A triangle fan: the centre first, then the outline from the start edge through `amount` of a
    // turn (clockwise on screen, or anticlockwise), corners included. Empty for an amount of 0.
    static std::vector<Vec2> radial(Rect rect, float amount, FillOrigin origin, bool clockwise);
};

}  // namespace engine

DUSK_ENUM_NAMES(engine::FillMethod, {"None", engine::FillMethod::None}, {"Horizontal", engine::FillMethod::Horizontal},
                {"Radial", engine::FillMethod::Radial});
DUSK_ENUM_NAMES(engine::FillOrigin, {"Left", engine::FillOrigin::Left}, {"Right", engine::FillOrigin::Right},
                {"Top", engine::FillOrigin::Top}, {"Bottom", engine::FillOrigin::Bottom});
