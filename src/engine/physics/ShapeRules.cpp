/*
 * Tests shape data against the limits Box2D sets and describes the first rule broken, with the
 * value or point number at fault. Checks go from coarse to fine: counts and finite values come
 * before distances, and distances before angles, so each step can rely on what the earlier ones
 * ruled out. Nothing is kept between calls.
 */
#include "engine/physics/ShapeRules.hpp"

#include <box2d/box2d.h>

#include <cmath>
#include <sstream>

#include "engine/physics/ColliderShape.hpp"

namespace engine::shapes {
namespace {

// The point limit and its message use kMaxPoints; the build stops here if it ever differs from the
// limit Box2D was compiled with.
static_assert(ColliderShape::kMaxPoints == b2_maxPolygonVertices);

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

std::string text(Vec2 v) {
    std::ostringstream out;
    out << "[" << v.x << ", " << v.y << "]";
    return out.str();
}

std::string text(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

float minimumSize() { return b2_linearSlop; }

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

std::string boxSizeProblem(const Vec2& size) {
    if (!finite(size) || !(size.x >= minimumSize()) || !(size.y >= minimumSize()))
        return "box size must be at least " + text(minimumSize()) + " on both axes, got " + text(size);
    return {};
}

// Unlike a box side, a radius has no minimum beyond being above zero.
std::string radiusProblem(const float& radius) {
    if (!std::isfinite(radius) || !(radius > 0)) return "radius must be positive, got " + text(radius);
    return {};
}

std::string convexProblem(std::span<const Vec2> points) {
    const size_t n = points.size();
    if (n < 3) return "a polygon needs at least 3 points, got " + std::to_string(n);
    if (n > static_cast<size_t>(ColliderShape::kMaxPoints))
        return "a polygon has at most " + std::to_string(ColliderShape::kMaxPoints) + " points, got " + std::to_string(n);
    for (size_t i = 0; i < n; ++i)
        if (!finite(points[i])) return "point " + std::to_string(i) + " is not a finite number";
    // Box2D welds points closer than half its slop; every pair must stay apart.
    const float gap = minimumSize();
    // Compares all pairs, not just neighbours, and squared lengths, which spares the square root.
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if ((points[i] - points[j]).sqrLength() < gap * gap)
                return "points " + std::to_string(i) + " and " + std::to_string(j) + " are closer than " + text(gap);
    // Walks the corners a, b, c. The unit square (0,0), (1,0), (1,1), (0,1) turns by a quarter
    // four times, so turning reaches 2 pi, and area sums to 2, twice the real one.
    float turning = 0, area = 0, sign = 0;
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = points[i], b = points[(i + 1) % n], c = points[(i + 2) % n];
        Vec2 e1 = b - a, e2 = c - b;
        float turn = cross(e1, e2);
        // Scaling by both edge lengths makes this a limit on the sine of the angle, so a straight
        // corner fails at any size. The corner tested is b, hence i + 1 in the message.
        if (std::fabs(turn) <= 1e-6f * e1.length() * e2.length() || (sign != 0 && turn * sign < 0))
            return "the points are not a strictly convex polygon (at point " + std::to_string((i + 1) % n) + ")";
        sign = turn;
        // Signed angle between the edges. A five-pointed star turns 144 degrees five times, 720 in
        // all, which the winding check below refuses.
        turning += std::atan2(turn, Vec2::dot(e1, e2));
        area += cross(a, b);
    }
    // Same-signed turns that wind twice (a star) are not a polygon either.
    if (std::fabs(std::fabs(turning) - 2 * kPi) > 1e-3f) return "the points wind around more than once";
    if (std::fabs(area) * 0.5f < gap * gap) return "the polygon has (almost) no area";
    return {};
}

std::string polygonProblem(const std::vector<Vec2>& points) { return convexProblem(points); }

// Only consecutive points must stay apart: a path may cross itself or end where it began.
std::string pathProblem(const std::vector<Vec2>& points) {
    if (points.size() < 2) return "an edge needs at least 2 points, got " + std::to_string(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        if (!finite(points[i])) return "point " + std::to_string(i) + " is not a finite number";
    for (size_t i = 0; i + 1 < points.size(); ++i)
        if ((points[i + 1] - points[i]).sqrLength() < minimumSize() * minimumSize())
            return "points " + std::to_string(i) + " and " + std::to_string(i + 1) + " are closer than " + text(minimumSize());
    return {};
}

std::string rectProblem(const Rect& rect) {
    if (!std::isfinite(rect.x) || !std::isfinite(rect.y)) return "the corner is not a finite number";
    return boxSizeProblem({rect.width, rect.height});
}

std::string offsetProblem(const Vec2& offset) {
    return finite(offset) ? std::string{} : "offset must be finite, got " + text(offset);
}

}  // namespace engine::shapes
