/*
 * Turns lists of rectangles and convex polygons into the pieces of a single collider. setShapes
 * replaces both lists, then lets shapeChanged check and queue them; the pieces are generated
 * afresh whenever the base class measures or builds.
 */
#include "engine/physics/CompositeCollider.hpp"

#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/ShapeRules.hpp"

namespace engine {

DUSK_COMPONENT(CompositeCollider);

void CompositeCollider::Describe(TypeBuilder& b) { Collider::Describe(b); }

bool CompositeCollider::setShapes(std::vector<Rect> rects, std::vector<std::vector<Vec2>> polygons) {
    rects_ = std::move(rects);
    polygons_ = std::move(polygons);
    shapeChanged();
    // shapeChanged returns nothing, so the rules run once more to tell the caller the outcome.
    return problem().empty();
}

void CompositeCollider::visitShapes(ShapeSink& out) const {
    // Rects are stored by corner but boxes by centre: {2, 1, 4, 2} becomes centre (4, 2) with size
    // (4, 2).
    for (const Rect& r : rects_)
        out.add(ColliderShape::box({r.x + r.width * 0.5f, r.y + r.height * 0.5f}, {r.width, r.height}));
    // Bounds can be asked for while a polygon is invalid; one with 9 points is skipped here, where
    // polygon() would cut it to 8.
    for (const auto& p : polygons_)
        if (p.size() <= static_cast<size_t>(ColliderShape::kMaxPoints)) out.add(ColliderShape::polygon(p));
}

std::string CompositeCollider::problem() const {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a literal + string chain.
    auto named = [](const char* kind, size_t index, const std::string& problem) {
        std::string out = kind;
        out += ' ';
        out += std::to_string(index);
        out += ": ";
        out += problem;
        return out;
    };
    for (size_t i = 0; i < rects_.size(); ++i)
        if (std::string p = shapes::rectProblem(rects_[i]); !p.empty()) return named("rect", i, p);
    for (size_t i = 0; i < polygons_.size(); ++i)
        if (std::string p = shapes::polygonProblem(polygons_[i]); !p.empty()) return named("polygon", i, p);
    return {};
}

}  // namespace engine
