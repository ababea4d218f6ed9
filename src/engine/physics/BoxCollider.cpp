/*
 * Hands the base class one rectangle centred on the local origin; setSize stores the value before
 * shapeChanged, because the check there reads the stored size.
 */
#include "engine/physics/BoxCollider.hpp"

#include "engine/core/TypeBuilder.hpp"

namespace engine {

DUSK_COMPONENT(BoxCollider);

void BoxCollider::Describe(TypeBuilder& b) {
    Collider::Describe(b);
    b.field("size", &BoxCollider::size_);
}

void BoxCollider::setSize(Vec2 size) {
    size_.value = size;
    shapeChanged();
}

void BoxCollider::visitShapes(ShapeSink& out) const { out.add(ColliderShape::box({}, size_.value)); }

std::string BoxCollider::problem() const { return shapes::boxSizeProblem(size_.value); }

}  // namespace engine
