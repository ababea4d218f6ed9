/*
 * One size rule guards two entrances: CheckedField applies it as content loads, and problem()
 * applies it again when the collider is enabled or resized.
 */
#pragma once
// A rectangle of `size` centred on the offset.
#include "engine/physics/CheckedField.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/ShapeRules.hpp"

namespace engine {

class BoxCollider : public Collider {
public:
    Vec2 size() const { return size_.value; }
    void setSize(Vec2 size);
    static void Describe(TypeBuilder& b);

protected:
    void visitShapes(ShapeSink& out) const override;
    std::string problem() const override;

private:
    CheckedField<Vec2, &shapes::boxSizeProblem> size_{{1, 1}};
};

}  // namespace engine
