/*
 * Tiles one sprite over the camera's view and reports which target rows it hides. The layout is
 * worked out afresh on each call: where the copies go, which texture they use and which parts of
 * the picture are worth copying. Drawing and the coverage report both start from it, so they agree
 * on where the copies lie. A null texture tells both to stop, and each early return leaves it
 * null. The parts come from a scan of the sprite's alpha, kept until a different frame is asked
 * for.
 */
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
    // One image's parts are kept, keyed by its address. Another frame overwrites them, so a
    // reference or Layout from an earlier call then describes the new picture.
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
        // A row of 9 opaque pixels and 1 clear one goes in at full width but not as opaque, so it
        // is blended; a wholly clear row is left out.
        if (any) rows.run(0, frame.width, all);
    }
    return parts_;
}

RepeatingBackground::Layout RepeatingBackground::layout(const DrawContext& context) const {
    Layout at;
    const SpriteFrame* frame = sprite.frame();
    if (!frame || color.a <= 0) return at;
    const Vec3 size = transform().lossyScale();
    // The absolute values keep the tile step positive when the object is mirrored, so the loops of
    // draw still advance.
    at.tile = {frame->worldSize().x * std::fabs(size.x), frame->worldSize().y * std::fabs(size.y)};
    // Below a pixel per copy the loops of draw would run for ever to fill the view.
    if (!(at.tile.x * context.pixelsPerUnit() >= 1) || !(at.tile.y * context.pixelsPerUnit() >= 1)) return at;
    const float kx = at.tile.x * context.pixelsPerUnit() / static_cast<float>(frame->width);
    const float ky = at.tile.y * context.pixelsPerUnit() / static_cast<float>(frame->height);
    // Unequal scales across and down give 0, which max lifts to 1: src is then the picture at its
    // own size.
    at.scale = std::max(std::fabs(kx - ky) < 1e-3f ? DrawContext::wholeScale(kx) : 0, 1);

    const Rect view = context.view();
    const Vec2 eye{view.x + view.width * 0.5f, view.y + view.height * 0.5f};
    const Vec2 pivot{frame->pivot.x / frame->pixelsPerUnit * std::fabs(size.x),
                     frame->pivot.y / frame->pixelsPerUnit * std::fabs(size.y)};
    // Bottom-left corner of one copy; the others follow at whole tile steps.
    const Vec2 anchor = transform().position().xy() + eye * parallax - pivot - Vec2{offset.x * at.tile.x, offset.y * at.tile.y};
    // Steps back to the last tile edge at or left of the view: anchor 1, tile 4 and view edge -6
    // give floor(-1.75) = -2, so the first copy starts at -7.
    at.first = {anchor.x + std::floor((view.x - anchor.x) / at.tile.x) * at.tile.x, anchor.y};
    at.lastX = view.x + view.width;
    // Without repeatY, lastY equals first.y and the vertical loop runs once.
    at.lastY = anchor.y;
    if (repeatY) {
        at.first.y = anchor.y + std::floor((view.y - anchor.y) / at.tile.y) * at.tile.y;
        at.lastY = view.y + view.height;
    } else if (anchor.y > view.y + view.height || anchor.y + at.tile.y < view.y) {
        return at;
    }
    at.src = {0, 0, frame->width * at.scale, frame->height * at.scale};
    at.parts = &parts(*frame);
    at.texture = context.textures().get(*frame, SpriteMaterial::Default, false, false, at.scale);
    return at;
}

void RepeatingBackground::draw(DrawContext& context) const {
    const Layout at = layout(context);
    if (!at.texture) return;
    for (float y = at.first.y; y <= at.lastY; y += at.tile.y)
        for (float x = at.first.x; x <= at.lastX; x += at.tile.x) {
            const SDL_Rect dst = context.screenRect({x, y}, {x + at.tile.x, y + at.tile.y});
            const bool unscaled = dst.w == at.src.w && dst.h == at.src.h;
            context.copyParts(at.texture, color, at.src, dst, unscaled ? at.parts->runs : at.parts->rows, at.scale,
                              context.hiddenRows());
        }
}

ScreenRows RepeatingBackground::coversRows(const DrawContext& context) const {
    const Layout at = layout(context);
    if (!at.texture || DrawContext::toSdl(color).a != 255) return {};
    ScreenRows covered;
    for (float y = at.first.y; y <= at.lastY; y += at.tile.y) {
        const SDL_Rect dst = context.screenRect({at.first.x, y}, {at.first.x + at.tile.x, y + at.tile.y});
        // One run of rows is all that can be returned: opaque rows [0, 10) and [20, 50) do not
        // touch, so joined keeps the larger, [20, 50).
        for (const PicturePart& part : at.parts->rows)
            if (part.opaque)
                covered = covered.joined(DrawContext::partRows(at.src, dst, part.area.y * at.scale, part.area.h * at.scale));
    }
    return covered;
}

}  // namespace engine
