#pragma once
// Where a widget sits: its rectangle in layout space (reference units, y up, before the widget's own
// scale) and the mapping from that space to screen pixels (y down). Widgets scale but never rotate,
// so the mapping is a per-axis scale and an offset.
#include <algorithm>
#include <optional>

#include "engine/core/Math.hpp"

namespace engine {

struct WidgetFrame {
    Rect rect;
    Vec2 offset;        // screen = offset + scale * layout point
    Vec2 scale{1, -1};  // y is negative: the screen's y grows downwards

    Vec2 toScreen(Vec2 p) const { return {offset.x + scale.x * p.x, offset.y + scale.y * p.y}; }
    // Nothing when an axis is scaled to zero.
    std::optional<Vec2> toLayout(Vec2 screen) const {
        if (scale.x == 0 || scale.y == 0) return std::nullopt;
        return Vec2{(screen.x - offset.x) / scale.x, (screen.y - offset.y) / scale.y};
    }
    // The rectangle on screen, top-left origin.
    Rect screenRect() const {
        Vec2 a = toScreen({rect.x, rect.y});
        Vec2 b = toScreen({rect.x + rect.width, rect.y + rect.height});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
};

}  // namespace engine
