#pragma once
// A disc of `radius` centred on the offset; the radius grows with the larger scale axis.
#include "engine/physics/CheckedField.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/ShapeRules.hpp"

namespace engine {

class CircleCollider : public Collider {
public:
    float radius() const { return radius_.value; }
    void setRadius(float radius);
    static void Describe(TypeBuilder& b);

protected:
    void visitShapes(ShapeSink& out) const override;
    std::string problem() const override;

private:
    CheckedField<float, &shapes::radiusProblem> radius_{0.5f};
};

}  // namespace engine
