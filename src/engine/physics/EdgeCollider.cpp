/*
 * Turns a list of points into separate edge pieces, one for each neighbouring pair, and checks the
 * whole path by one rule.
 */
#include "engine/physics/EdgeCollider.hpp"

#include "engine/core/TypeBuilder.hpp"

namespace engine {

DUSK_COMPONENT(EdgeCollider);

void EdgeCollider::Describe(TypeBuilder& b) {
    Collider::Describe(b);
    b.field("points", &EdgeCollider::points_);
}

void EdgeCollider::setPoints(std::vector<Vec2> points) {
    points_.value = std::move(points);
    shapeChanged();
}

void EdgeCollider::visitShapes(ShapeSink& out) const {
    const auto& p = points_.value;
    // Three points give two edges, with none closing the loop; i + 1 avoids unsigned wrap-around
    // on an empty list.
    for (size_t i = 0; i + 1 < p.size(); ++i) out.add(ColliderShape::edge(p[i], p[i + 1]));
}

std::string EdgeCollider::problem() const { return shapes::pathProblem(points_.value); }

}  // namespace engine
