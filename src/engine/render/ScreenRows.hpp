#pragma once
// A run of whole rows of the target, [top, bottom) in pixels; empty when bottom <= top.
#include <algorithm>

namespace engine {

struct ScreenRows {
    int top = 0;
    int bottom = 0;

    bool empty() const { return bottom <= top; }
    int size() const { return empty() ? 0 : bottom - top; }
    // Both, when they touch or overlap; else the larger.
    ScreenRows joined(ScreenRows other) const {
        if (other.empty()) return *this;
        if (empty()) return other;
        if (other.top <= bottom && top <= other.bottom) return {std::min(top, other.top), std::max(bottom, other.bottom)};
        return other.size() > size() ? other : *this;
    }
    bool operator==(const ScreenRows&) const = default;
};

}  // namespace engine
