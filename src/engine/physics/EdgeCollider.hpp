#pragma once
// An open chain of line segments through `points` (local space, moved by the offset). The segments
// are two-sided: rays and bodies meet them from either side.
#include "engine/physics/CheckedField.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/ShapeRules.hpp"

namespace engine {

class EdgeCollider : public Collider {
public:
    const std::vector<Vec2>& points() const { return points_.value; }
    void setPoints(std::vector<Vec2> points);
    static void Describe(TypeBuilder& b);

protected:
    void visitShapes(ShapeSink& out) const override;
    std::string problem() const override;

private:
    CheckedField<std::vector<Vec2>, &shapes::pathProblem> points_{{{-0.5f, 0}, {0.5f, 0}}};
};

}  // namespace engine
