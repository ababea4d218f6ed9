/*
 * Stores a polygon's points and announces each change made through setPoints; visitShapes emits
 * them as one shape, or nothing when they exceed the point limit, while problem runs the shared
 * polygon check on them.
 */
#include "engine/physics/PolygonCollider.hpp"

#include "engine/core/TypeBuilder.hpp"

namespace engine {

DUSK_COMPONENT(PolygonCollider);

void PolygonCollider::Describe(TypeBuilder& b) {
    Collider::Describe(b);
    b.field("points", &PolygonCollider::points_);
}

void PolygonCollider::setPoints(std::vector<Vec2> points) {
    points_.value = std::move(points);
    shapeChanged();
}

void PolygonCollider::visitShapes(ShapeSink& out) const {
    if (points_.value.size() <= static_cast<size_t>(ColliderShape::kMaxPoints))
        out.add(ColliderShape::polygon(points_.value));
}

std::string PolygonCollider::problem() const { return shapes::polygonProblem(points_.value); }

}  // namespace engine
