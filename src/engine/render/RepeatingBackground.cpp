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

const RepeatingBackground::Parts& RepeatingBackground::parts(const SpriteFrame& frame) const {
    if (partsOf_ == &frame) return parts_;
    partsOf_ = &frame;
    PicturePartsBuilder runs(parts_.runs), rows(parts_.rows);
    // Opaque pixels are copied without blending, partly clear ones blended, clear ones not at all.
    enum Coverage { Clear, Partial, Opaque };
    auto coverage = [](uint32_t pixel) {
        const uint32_t alpha = pixel >> 24;
        return alpha == 0xff ? Opaque : alpha ? Partial : Clear;
    };
    for (int y = 0; y < frame.height; ++y) {
        runs.row(y, 1);
        rows.row(y, 1);
        const uint32_t* row = frame.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(frame.width);
        bool any = false, all = true;
        for (int x = 0; x < frame.width;) {
            const Coverage kind = coverage(row[x]);
            int end = x + 1;
            while (end < frame.width && coverage(row[end]) == kind) ++end;
            if (kind != Clear) runs.run(x, end - x, kind == Opaque);
            any = any || kind != Clear;
            all = all && kind == Opaque;
            x = end;
        }
        if (any) rows.run(0, frame.width, all);
    }
    return parts_;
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
    const Parts& pieces = parts(*frame);
    for (float y = firstY; y <= lastY; y += tile.y)
        for (float x = firstX; x <= view.x + view.width; x += tile.x) {
            const SDL_Rect dst = context.screenRect({x, y}, {x + tile.x, y + tile.y});
            const bool unscaled = dst.w == src.w && dst.h == src.h;
            context.copyParts(texture, color, src, dst, unscaled ? pieces.runs : pieces.rows, scale);
        }
}

}  // namespace engine
