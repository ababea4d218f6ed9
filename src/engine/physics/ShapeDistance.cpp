#include "engine/physics/ShapeDistance.hpp"

#include <algorithm>

namespace engine::shapes {

void setProxy(b2DistanceProxy& proxy, const b2Fixture& fixture) {
    proxy.Set(fixture.GetShape(), 0);
    if (fixture.GetType() != b2Shape::e_circle) proxy.m_radius = 0;
}

Separation separation(const b2DistanceProxy& a, const b2Transform& at, const b2DistanceProxy& b, const b2Transform& bt) {
    b2DistanceInput input;
    input.proxyA = a;
    input.proxyB = b;
    input.transformA = at;
    input.transformB = bt;
    input.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput core;
    b2Distance(&core, &cache, &input);
    Separation s{core.pointA, core.pointB, {0, 0}, 0};
    if (core.distance <= b2_epsilon) return s;  // the cores meet: no direction to speak of
    s.normal = (1.0f / core.distance) * (core.pointB - core.pointA);
    s.distance = std::max(0.0f, core.distance - a.m_radius - b.m_radius);
    s.pointA = core.pointA + a.m_radius * s.normal;
    s.pointB = s.distance > 0 ? core.pointB - b.m_radius * s.normal : s.pointA;
    if (s.distance == 0) s.normal.SetZero();
    return s;
}

bool touching(const b2Fixture& a, const b2Fixture& b) {
    b2DistanceProxy pa, pb;
    setProxy(pa, a);
    setProxy(pb, b);
    return separation(pa, a.GetBody()->GetTransform(), pb, b.GetBody()->GetTransform()).distance <= kTouching;
}

}  // namespace engine::shapes
