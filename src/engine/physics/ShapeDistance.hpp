#pragma once
// Exact distances between Box2D shapes for queries and trigger overlaps. Box2D pads polygons and
// edges with a skin (b2_polygonRadius) for its solver; the engine measures the shapes as authored.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

namespace engine::shapes {

// Closer than this counts as touching, and touching counts as overlapping.
constexpr float kTouching = 1e-5f;

// A distance proxy of a fixture's shape without the polygon skin (circles keep their radius).
// The proxy points into the fixture's shape: it is valid while the fixture lives.
void setProxy(b2DistanceProxy& proxy, const b2Fixture& fixture);

struct Separation {
    b2Vec2 pointA, pointB;  // closest surface points (equal when the shapes overlap)
    b2Vec2 normal;          // from A towards B, zero when they overlap
    float distance;         // 0 when they overlap
};

// Box2D's own radius handling moves both points to their midpoint as soon as round shapes touch;
// this keeps them on the surfaces.
Separation separation(const b2DistanceProxy& a, const b2Transform& at, const b2DistanceProxy& b, const b2Transform& bt);

bool touching(const b2Fixture& a, const b2Fixture& b);

}  // namespace engine::shapes
