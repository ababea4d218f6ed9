/*
 * Describes one disc in local space and leaves offset, scale and fixtures to the base class; a
 * radius that setRadius has rejected stays stored while the collider is disabled.
 */
#include "engine/physics/CircleCollider.hpp"

#include "engine/core/TypeBuilder.hpp"

namespace engine {

DUSK_COMPONENT(CircleCollider);

void CircleCollider::Describe(TypeBuilder& b) {
    Collider::Describe(b);
    b.field("radius", &CircleCollider::radius_);
}

void CircleCollider::setRadius(float radius) {
    radius_.value = radius;
    shapeChanged();
}

void CircleCollider::visitShapes(ShapeSink& out) const {
    out.add(ColliderShape::circle({}, radius_.value));
}

std::string CircleCollider::problem() const { return shapes::radiusProblem(radius_.value); }

}  // namespace engine
