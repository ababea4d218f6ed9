#include "engine/render/SpriteRenderer.hpp"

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
    s.axisX = (rotation.rotate({1, 0, 0}) * scale.x).xy();
    s.axisY = (rotation.rotate({0, 1, 0}) * scale.y).xy();
    s.flipX = flipX;
    s.flipY = flipY;
    context.drawSprite(s);
}

}  // namespace engine
