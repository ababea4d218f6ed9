/*
 * Places one sprite frame in the world and hands it to the draw context. The object's transform
 * supplies position, rotation and scale, while the sprite handle supplies the frame; with an empty
 * handle nothing is shown or drawn. Visibility is a cheap, generous estimate and drawing works out
 * the exact axes.
 */
#include "engine/render/SpriteRenderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/render/DrawContext.hpp"
#include "engine/render/SpriteFrame.hpp"

namespace engine {

DUSK_COMPONENT(SpriteRenderer);

void SpriteRenderer::Describe(TypeBuilder& b) {
    Drawable::Describe(b);
    b.field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("material", &SpriteRenderer::material)
        .field("materialColor", &SpriteRenderer::materialColor)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY);
}

bool SpriteRenderer::mayShowIn(const Rect& view) const {
    const SpriteFrame* frame = sprite.frame();
    if (!frame) return false;
    // Turned or mirrored, the picture stays within its farthest corner's distance of the pivot,
    // which sits on the object's position.
    const float w = static_cast<float>(frame->width), h = static_cast<float>(frame->height);
    const float dx = std::max(std::fabs(frame->pivot.x), std::fabs(w - frame->pivot.x));
    const float dy = std::max(std::fabs(frame->pivot.y), std::fabs(h - frame->pivot.y));
    const Vec3 scale = transform().lossyScale();
    // A 16x24 frame with pivot (8, 0) at 24 pixels per unit has dx 8 and dy 24, so it reaches
    // about 25.3 / 24 = 1.05 units at scale 1. The larger scale is used for both axes, so the
    // estimate may be too big but not too small.
    const float reach = std::hypot(dx, dy) / frame->pixelsPerUnit * std::max(std::fabs(scale.x), std::fabs(scale.y));
    const Vec3 p = transform().position();
    return p.x + reach >= view.x && p.x - reach <= view.x + view.width && p.y + reach >= view.y &&
           p.y - reach <= view.y + view.height;
}

void SpriteRenderer::draw(DrawContext& context) const {
    const SpriteFrame* frame = sprite.frame();
    if (!frame) return;
    const Transform& t = transform();
    const Quat rotation = t.rotation();
    const Vec3 scale = t.lossyScale();
    DrawContext::Sprite s;
    s.frame = frame;
    s.material = material;
    s.color = color * materialColor;
    s.position = t.position().xy();
    // Each unit axis is turned, scaled and flattened to x and y. A half turn about y gives (-1,
    // 0), which mirrors the picture as a negative x scale does.
    s.axisX = (rotation.rotate({1, 0, 0}) * scale.x).xy();
    s.axisY = (rotation.rotate({0, 1, 0}) * scale.y).xy();
    s.flipX = flipX;
    s.flipY = flipY;
    context.drawSprite(s);
}

}  // namespace engine
