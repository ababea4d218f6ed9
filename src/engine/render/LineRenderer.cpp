/*
 * Turns the points into triangles in screen pixels and hands them to SDL in a single untextured
 * geometry call. Each segment gets its own quad of two triangles, stretched past both ends by half
 * the width.
 */
#include "engine/render/LineRenderer.hpp"

#include <algorithm>

#include "engine/core/Transform.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/render/DrawContext.hpp"

namespace engine {

DUSK_COMPONENT(LineRenderer);

void LineRenderer::Describe(TypeBuilder& b) {
    Drawable::Describe(b);
    b.field("points", &LineRenderer::points)
        .field("width", &LineRenderer::width)
        .field("color", &LineRenderer::color)
        .field("useWorldSpace", &LineRenderer::useWorldSpace);
}

void LineRenderer::draw(DrawContext& context) const {
    // Written as !(width > 0) so that a NaN width is refused along with zero and negative ones.
    if (points.size() < 2 || color.a <= 0 || !(width > 0)) return;
    // Never thinner than a pixel, so a thin line does not flicker away.
    const float half = std::max(width * context.pixelsPerUnit(), 1.0f) * 0.5f;
    const SDL_Color c = DrawContext::toSdl(color);
    std::vector<SDL_Vertex> vertices;
    vertices.reserve((points.size() - 1) * 6);
    auto screen = [&](Vec3 p) { return context.toScreen((useWorldSpace ? p : transform().transformPoint(p)).xy()); };
    Vec2 from = screen(points[0]);
    for (size_t i = 1; i < points.size(); ++i) {
        const Vec2 to = screen(points[i]);
        // Half the width along the segment. From (10, 10) to (20, 10) with half 2, along is (2, 0)
        // and side (0, 2), giving corners (8, 12), (8, 8), (22, 8) and (22, 12).
        const Vec2 along = (to - from).normalized() * half;
        if (along.sqrLength() > 0) {
            const Vec2 side{-along.y, along.x};
            const Vec2 a = from - along + side, b = from - along - side, cc = to + along - side, d = to + along + side;
            for (Vec2 p : {a, b, cc, a, cc, d}) vertices.push_back({{p.x, p.y}, c, {0, 0}});
        }
        from = to;
    }
    if (vertices.empty()) return;
    SDL_SetRenderDrawBlendMode(context.sdl(), SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(context.sdl(), nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

}  // namespace engine
