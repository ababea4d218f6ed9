#pragma once
// One collider made of many pieces: the tilemap's merged ground. Queries and contacts see it as one
// collider (one hit per ray, one contact pair per other collider) however many pieces it has.
//
// The tilemap builds it from code, in the tilemap object's local space (the offset applies too):
//     auto* ground = tilemapObject.AddComponent<CompositeCollider>();
//     if (!ground->setShapes(mergedRects, slopePolygons)) ...;   // false: logged, collider disabled
// `rects` are axis-aligned boxes (x, y = lower-left corner); `polygons` are convex, 3 to 8 points
// each (slopes). Calling setShapes again replaces every piece. Keep the pieces coarse: every piece is
// a Box2D shape that rays and contacts visit. Ground needs no Body: without one it is static.
// Hazards are the same with isTrigger set; one-way platforms are a second collider on its own
// object (tag "Through", layer "Platform").
#include <vector>

#include "engine/physics/Collider.hpp"

namespace engine {

class CompositeCollider : public Collider {
public:
    // Replaces the pieces. A bad piece is logged with its index and the collider is disabled.
    bool setShapes(std::vector<Rect> rects, std::vector<std::vector<Vec2>> polygons);
    const std::vector<Rect>& rects() const { return rects_; }
    const std::vector<std::vector<Vec2>>& polygons() const { return polygons_; }
    static void Describe(TypeBuilder& b);

protected:
    void visitShapes(ShapeSink& out) const override;
    std::string problem() const override;

private:
    std::vector<Rect> rects_;
    std::vector<std::vector<Vec2>> polygons_;
};

}  // namespace engine
