#pragma once
// Where local points of an object land in the plane: the images of its x and y axes and of its
// origin, as the transform model projects them (rotation, lossy scale, mirrors and 180° turns alike).
#include <algorithm>
#include <cmath>

#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

struct Affine2 {
    Vec2 x{1, 0};
    Vec2 y{0, 1};
    Vec2 origin{};

    static Affine2 of(const Transform& t) {
        const Quat r = t.rotation();
        const Vec3 s = t.lossyScale();
        return {r.rotate({s.x, 0, 0}).xy(), r.rotate({0, s.y, 0}).xy(), t.position().xy()};
    }

    Vec2 apply(Vec2 p) const { return origin + x * p.x + y * p.y; }
    float determinant() const { return x.x * y.y - x.y * y.x; }
    // How much a circle's radius grows.
    float radiusScale() const { return std::max(x.length(), y.length()); }
    bool finite() const {
        return std::isfinite(x.x) && std::isfinite(x.y) && std::isfinite(y.x) && std::isfinite(y.y) &&
               std::isfinite(origin.x) && std::isfinite(origin.y);
    }

    // This map as seen from a frame at `position` turned by the angle whose cosine and sine are given.
    Affine2 relativeTo(Vec2 position, float c, float s) const {
        auto back = [c, s](Vec2 v) { return Vec2{c * v.x + s * v.y, -s * v.x + c * v.y}; };
        return {back(x), back(y), back(origin - position)};
    }

    // Equal up to the rounding that recomposing world transforms brings.
    bool near(const Affine2& o) const {
        auto close = [](Vec2 a, Vec2 b, float tolerance) {
            return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
        };
        const float axes = 1e-5f * (1 + std::max(x.length(), y.length()));
        return close(x, o.x, axes) && close(y, o.y, axes) && close(origin, o.origin, 1e-4f);
    }
};

// The Box2D angle of a transform (its rotation about Z, in radians), converted again only when the
// rotation changed: the conversion was most of what syncing a moved body cost.
struct TurnAngle {
    Quat rotation{};
    float radians = 0;
    float of(const Transform& t) {
        const Quat r = t.rotation();
        if (!(r == rotation)) {
            rotation = r;
            radians = r.euler().z * kDeg2Rad;
        }
        return radians;
    }
};

}  // namespace engine
