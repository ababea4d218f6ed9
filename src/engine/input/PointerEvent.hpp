#pragma once
// What Input reports about touches (the mouse counts as one touch). Positions are in reference
// pixels: the screen measured as if it were 1280x720, origin top-left, y down.
#include "engine/core/Math.hpp"

namespace engine {

inline constexpr Vec2 kReferenceScreenSize{1280, 720};

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    int id = 0;  // stable from Down to Up; the smallest id free at the Down
    PointerPhase phase = PointerPhase::Down;
    Vec2 position;
    bool operator==(const PointerEvent&) const = default;
};

}  // namespace engine
