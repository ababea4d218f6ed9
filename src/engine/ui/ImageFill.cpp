/*
 * Works out the geometry of partly filled images without drawing it: a narrower rectangle for
 * horizontal fills, a fan of points for radial ones. Both pass the amount through portion() first,
 * so infinities count as 0 too.
 */
#include "engine/ui/ImageFill.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// A fill computed as 0/0 (a cool-down of zero length) shows nothing rather than garbage.
float portion(float amount) { return std::isfinite(amount) ? math::clamp01(amount) : 0.0f; }
}  // namespace

Rect ImageFill::horizontal(Rect rect, float amount, FillOrigin origin) {
    float w = rect.width * portion(amount);
    // For x 100, width 200 and amount 0.25 the strip is 50 wide, starting at 250 from the right or
    // at 100 otherwise.
    float x = origin == FillOrigin::Right ? rect.x + rect.width - w : rect.x;
    return {x, rect.y, w, rect.height};
}

std::vector<Vec2> ImageFill::radial(Rect rect, float amount, FillOrigin origin, bool clockwise) {
    amount = portion(amount);
    if (amount <= 0 || rect.width <= 0 || rect.height <= 0) return {};
    const Vec2 centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
    const Vec2 half{rect.width / 2, rect.height / 2};
    const Vec2 start = origin == FillOrigin::Top ? Vec2{0, -1}
                       : origin == FillOrigin::Right ? Vec2{1, 0}
                       : origin == FillOrigin::Bottom ? Vec2{0, 1}
                                                      : Vec2{-1, 0};
    const float turn = clockwise ? 1.0f : -1.0f;
    const float sweep = amount * 2 * kPi;

    // Angle from the start direction in the sweep's sense; on a y-down screen a positive cross
    // product is a clockwise turn.
    auto angleOf = [&](Vec2 v) {
        float a = turn * std::atan2(start.x * v.y - start.y * v.x, Vec2::dot(start, v));
        return a < 0 ? a + 2 * kPi : a;
    };
    auto outline = [&](float a) {
        float c = std::cos(a), s = std::sin(a) * turn;
        Vec2 d{start.x * c - start.y * s, start.x * s + start.y * c};
        // Distance along d to the nearer edge. A component close to zero never reaches its edge,
        // so it counts as infinity instead of dividing by almost nothing.
        float t = std::min(std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : INFINITY,
                           std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : INFINITY);
        return centre + d * t;
    };

    std::vector<std::pair<float, Vec2>> corners;
    for (Vec2 k : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}}) {
        Vec2 offset{k.x * half.x, k.y * half.y};
        // The comparison is strict because outline(sweep) adds the end point itself. A quarter
        // turn clockwise from Top keeps only the top right corner of a square, at an eighth of a
        // turn.
        if (float a = angleOf(offset); a < sweep) corners.emplace_back(a, centre + offset);
    }
    // The corners were visited in a fixed order, but the fan needs them in sweep order or its
    // triangles would overlap.
    std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<Vec2> fan{centre, outline(0)};
    for (const auto& corner : corners) fan.push_back(corner.second);
    fan.push_back(outline(sweep));
    return fan;
}

}  // namespace engine
