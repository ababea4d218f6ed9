#pragma once
// A convex polygon of 3 to 8 points (either winding) in local space, moved by the offset.
#include "engine/physics/CheckedField.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/ShapeRules.hpp"

namespace engine {

class PolygonCollider : public Collider {
public:
    const std::vector<Vec2>& points() const { return points_.value; }
    void setPoints(std::vector<Vec2> points);
    static void Describe(TypeBuilder& b);

protected:
    void visitShapes(ShapeSink& out) const override;
    std::string problem() const override;

private:
    CheckedField<std::vector<Vec2>, &shapes::polygonProblem> points_{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
};

}  // namespace engine
