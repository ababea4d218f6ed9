#pragma once
// One piece of a collider (one Box2D shape), in the collider object's local space.
#include <algorithm>
#include <array>
#include <span>

#include "engine/core/Math.hpp"

namespace engine {

struct ColliderShape {
    enum class Kind { Polygon, Circle, Edge };
    static constexpr int kMaxPoints = 8;  // Box2D's polygon limit

    Kind kind = Kind::Polygon;
    std::array<Vec2, kMaxPoints> points{};
    int count = 0;     // polygon corners, 2 for an edge, 1 (the centre) for a circle
    float radius = 0;  // circles only

    // `corners` holds at most kMaxPoints points (the shape rules check that first).
    static ColliderShape polygon(std::span<const Vec2> corners) {
        ColliderShape s;
        s.count = static_cast<int>(std::min<size_t>(corners.size(), kMaxPoints));
        std::copy_n(corners.begin(), s.count, s.points.begin());
        return s;
    }
    static ColliderShape box(Vec2 centre, Vec2 size) {
        Vec2 h = size * 0.5f;
        const Vec2 corners[4] = {centre + Vec2{-h.x, -h.y}, centre + Vec2{h.x, -h.y}, centre + Vec2{h.x, h.y},
                                 centre + Vec2{-h.x, h.y}};
        return polygon(corners);
    }
    static ColliderShape circle(Vec2 centre, float r) {
        ColliderShape s;
        s.kind = Kind::Circle;
        s.points[0] = centre;
        s.count = 1;
        s.radius = r;
        return s;
    }
    static ColliderShape edge(Vec2 a, Vec2 b) {
        ColliderShape s;
        s.kind = Kind::Edge;
        s.points[0] = a;
        s.points[1] = b;
        s.count = 2;
        return s;
    }

    std::span<const Vec2> corners() const { return {points.data(), static_cast<size_t>(count)}; }
};

// Takes a collider's pieces one at a time, so measuring or building a collider lists nothing.
class ShapeSink {
public:
    virtual void add(const ColliderShape& shape) = 0;

protected:
    ~ShapeSink() = default;
};

}  // namespace engine
