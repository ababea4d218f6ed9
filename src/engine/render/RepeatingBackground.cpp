#include "engine/render/RepeatingBackground.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/render/DrawContext.hpp"
#include "engine/render/SpriteFrame.hpp"
#include "engine/render/TextureCache.hpp"

namespace engine {

DUSK_COMPONENT(RepeatingBackground);

void RepeatingBackground::Describe(TypeBuilder& b) {
    Drawable::Describe(b);
    b.field("sprite", &RepeatingBackground::sprite)
        .field("color", &RepeatingBackground::color)
        .field("offset", &RepeatingBackground::offset)
        .field("parallax", &RepeatingBackground::parallax)
        .field("repeatY", &RepeatingBackground::repeatY);
}

const std::vector<RepeatingBackground::Band>& RepeatingBackground::bands(const SpriteFrame& frame) const {
    if (bandsOf_ == &frame) return bands_;
    bandsOf_ = &frame;
    bands_.clear();
    enum Coverage { Clear, Mixed, Opaque };
    for (int y = 0; y < frame.height; ++y) {
        bool any = false, all = true;
        for (int x = 0; x < frame.width; ++x) {
            const uint32_t alpha = frame.pixels[static_cast<size_t>(y * frame.width + x)] >> 24;
            any = any || alpha != 0;
            all = all && alpha == 0xff;
        }
        const Coverage row = all ? Opaque : any ? Mixed : Clear;
        if (row == Clear) continue;
        if (!bands_.empty() && bands_.back().first + bands_.back().count == y && bands_.back().opaque == (row == Opaque))
            ++bands_.back().count;
        else
            bands_.push_back({y, 1, row == Opaque});
    }
    return bands_;
}

void RepeatingBackground::draw(DrawContext& context) const {
    const SpriteFrame* frame = sprite.frame();
    if (!frame || color.a <= 0) return;
    const Vec3 size = transform().lossyScale();
    const Vec2 tile{frame->worldSize().x * std::fabs(size.x), frame->worldSize().y * std::fabs(size.y)};
    // Below a pixel per copy the loops below would run for ever to fill the view.
    if (!(tile.x * context.pixelsPerUnit() >= 1) || !(tile.y * context.pixelsPerUnit() >= 1)) return;
    const float kx = tile.x * context.pixelsPerUnit() / static_cast<float>(frame->width);
    const float ky = tile.y * context.pixelsPerUnit() / static_cast<float>(frame->height);
    const int scale = std::max(std::fabs(kx - ky) < 1e-3f ? DrawContext::wholeScale(kx) : 0, 1);
    SDL_Texture* texture = context.textures().get(*frame, SpriteMaterial::Default, false, false, scale);
    if (!texture) return;

    const Rect view = context.view();
    const Vec2 eye{view.x + view.width * 0.5f, view.y + view.height * 0.5f};
    const Vec2 pivot{frame->pivot.x / frame->pixelsPerUnit * std::fabs(size.x),
                     frame->pivot.y / frame->pixelsPerUnit * std::fabs(size.y)};
    // Bottom-left corner of one copy; the others follow at whole tile steps.
    const Vec2 anchor = transform().position().xy() + eye * parallax - pivot - Vec2{offset.x * tile.x, offset.y * tile.y};
    const float firstX = anchor.x + std::floor((view.x - anchor.x) / tile.x) * tile.x;
    float firstY = anchor.y, lastY = anchor.y;
    if (repeatY) {
        firstY = anchor.y + std::floor((view.y - anchor.y) / tile.y) * tile.y;
        lastY = view.y + view.height;
    } else if (anchor.y > view.y + view.height || anchor.y + tile.y < view.y) {
        return;
    }

    const SDL_Rect src{0, 0, frame->width * scale, frame->height * scale};
    for (const Band& band : bands(*frame)) {
        DrawContext::tint(texture, color, band.opaque);
        const SDL_Rect part{0, band.first * scale, src.w, band.count * scale};
        for (float y = firstY; y <= lastY; y += tile.y)
            for (float x = firstX; x <= view.x + view.width; x += tile.x)
                context.copyPart(texture, src, context.screenRect({x, y}, {x + tile.x, y + tile.y}), part);
    }
}

}  // namespace engine
