#pragma once
// A polyline of constant width and colour through `points`, in world space or in the object's
// local space. Each segment is a band with square ends, so corners close.
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Drawable.hpp"

namespace engine {

class LineRenderer : public Drawable {
public:
    std::vector<Vec3> points;
    float width = 0.1f;  // world units
    Color color = Color::white();
    bool useWorldSpace = true;

    void draw(DrawContext& context) const override;
    static void Describe(TypeBuilder& b);
};

}  // namespace engine
