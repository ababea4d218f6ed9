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

namespace {

// The world box of a fixture that is a rectangle square to the axes (tiles, unturned boxes).
bool squareBox(const b2Fixture& f, b2AABB& box) {
    if (f.GetType() != b2Shape::e_polygon) return false;
    const auto& polygon = static_cast<const b2PolygonShape&>(*f.GetShape());
    const b2Transform& xf = f.GetBody()->GetTransform();
    if (polygon.m_count != 4 || xf.q.s != 0) return false;
    for (int i = 0; i < 4; ++i)
        if (polygon.m_normals[i].x != 0 && polygon.m_normals[i].y != 0) return false;
    // Its corners go round it, so the first and the third are opposite.
    const b2Vec2 a = b2Mul(xf, polygon.m_vertices[0]);
    const b2Vec2 c = b2Mul(xf, polygon.m_vertices[2]);
    box.lowerBound = b2Min(a, c);
    box.upperBound = b2Max(a, c);
    return true;
}

}  // namespace

bool touching(const b2Fixture& a, const b2Fixture& b) {
    // Two such rectangles are as far apart as their boxes, without the general distance search.
    if (b2AABB ba, bb; squareBox(a, ba) && squareBox(b, bb)) {
        const float dx = std::max(0.0f, std::max(ba.lowerBound.x - bb.upperBound.x, bb.lowerBound.x - ba.upperBound.x));
        const float dy = std::max(0.0f, std::max(ba.lowerBound.y - bb.upperBound.y, bb.lowerBound.y - ba.upperBound.y));
        return dx * dx + dy * dy <= kTouching * kTouching;
    }
    b2DistanceProxy pa, pb;
    setProxy(pa, a);
    setProxy(pb, b);
    return separation(pa, a.GetBody()->GetTransform(), pb, b.GetBody()->GetTransform()).distance <= kTouching;
}

}  // namespace engine::shapes
