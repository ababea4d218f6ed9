/*
 * Turns world positions, sprites and multi-part pictures into SDL copies on a pixel target. The
 * constructor fixes scale, eye and view rectangle, and toScreen maps through them from then on.
 * drawSprite sends upright sprites through copy, which cuts them to the target, and turned ones
 * straight to SDL. copyParts works through copyPart down to copy, with partRect placing each part.
 * Tint and blend mode stay on the texture, so they must be set before its copy.
 */
#include "engine/render/DrawContext.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/PictureParts.hpp"
#include "engine/render/SpriteFrame.hpp"
#include "engine/render/TextureCache.hpp"

namespace engine {

DrawContext::DrawContext(SDL_Renderer* sdl, TextureCache& textures, TileChunkCache& chunks, const Camera& camera,
                         Vec2 screen, int frameNumber)
    : sdl_(sdl),
      textures_(textures),
      chunks_(chunks),
      frameNumber_(frameNumber),
      ppu_(camera.pixelsPerUnit(screen)),
      eye_(camera.transform().position().xy()),
      centre_(screen * 0.5f),
      view_(camera.viewRect(screen)),
      screenW_(static_cast<int>(screen.x)),
      screenH_(static_cast<int>(screen.y)) {}

DrawContext::DrawContext(SDL_Renderer* sdl, TextureCache& textures, TileChunkCache& chunks, const Camera& camera,
                         Vec2 screen, Vec2 centre, float pixelsPerUnit, int frameNumber)
    : DrawContext(sdl, textures, chunks, camera, screen, frameNumber) {
    // ppu_ has to be replaced before view_, which divides by it. `centre` counts from the top: on
    // a 720-pixel target with centre.y 200 and 10 pixels per unit, the view starts 52 units below
    // the eye.
    ppu_ = pixelsPerUnit;
    centre_ = centre;
    view_ = {eye_.x - centre.x / ppu_, eye_.y - (screen.y - centre.y) / ppu_, screen.x / ppu_, screen.y / ppu_};
}

SDL_Rect DrawContext::screenRect(Vec2 worldMin, Vec2 worldMax) const {
    const Vec2 a = toScreen({worldMin.x, worldMax.y}), b = toScreen({worldMax.x, worldMin.y});
    // Rounds the edges and subtracts, instead of rounding the size: edges at 10.4, 20.6 and 30.8
    // become 10, 21 and 31, so two neighbours get widths 11 and 10 with no gap.
    const int x0 = static_cast<int>(std::lround(a.x)), y0 = static_cast<int>(std::lround(a.y));
    return {x0, y0, static_cast<int>(std::lround(b.x)) - x0, static_cast<int>(std::lround(b.y)) - y0};
}

SDL_Color DrawContext::toSdl(Color c) {
    // Clamping first keeps out-of-range colours from wrapping in the byte; 0.5 becomes 128.
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(math::clamp01(v) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

int DrawContext::wholeScale(float pixelsPerTexel) {
    const float n = std::round(pixelsPerTexel);
    // 2.0004 gives 2, while 2.5 rounds to 3, misses it by half and gives 0.
    return n >= 1 && n <= TextureCache::kMaxScale && std::fabs(pixelsPerTexel - n) < 1e-3f ? static_cast<int>(n) : 0;
}

void DrawContext::tint(SDL_Texture* texture, Color color, bool opaque) {
    const SDL_Color c = toSdl(color);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    // Tests the rounded alpha byte, so even a slight fade that reaches 254 switches blending on.
    SDL_SetTextureBlendMode(texture, opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void DrawContext::drawSprite(const Sprite& s) const {
    if (!s.frame || s.color.a <= 0) return;
    const SpriteFrame& f = *s.frame;
    const Vec2 a = s.axisX, b = s.axisY;
    // Signed area of the sprite's unit square in the world. Its sign tells a mirrored pair, and
    // the cut-off below also keeps a.length() above zero for the division further down.
    const float det = a.x * b.y - a.y * b.x;
    if (std::fabs(det) < 1e-8f) return;
    // Split the axes into a turn, a scale and a mirror in x (a 180-degree turn about y or a
    // negative x scale shows the sprite mirrored).
    const bool mirrored = det < 0;
    // For a mirrored pair the angle is taken from the negated x axis, and flipX makes up the
    // difference: axes (-1,0) and (0,1) give 0 degrees and a flip, not a half turn.
    float degrees = (mirrored ? std::atan2(-a.y, -a.x) : std::atan2(a.y, a.x)) * kRad2Deg;
    bool flipX = s.flipX != mirrored, flipY = s.flipY;
    constexpr float kSnap = 0.01f;
    // Folding a half turn into two flips lets the sprite take the upright path with whole pixels.
    if (std::fabs(std::fabs(degrees) - 180.0f) < kSnap) {  // a half turn is both mirrors
        flipX = !flipX;
        flipY = !flipY;
        degrees = 0;
    }
    if (std::fabs(degrees) < kSnap) degrees = 0;

    // Dividing the area by the x axis length gives the height at right angles to it: axes (2,0)
    // and (0,3) give 6 / 2 = 3. Any skew is dropped.
    const float kx = a.length() * ppu_ / f.pixelsPerUnit, ky = std::fabs(det) / a.length() * ppu_ / f.pixelsPerUnit;
    // The pivot in image pixels from the top-left corner, after the flips.
    const float w = static_cast<float>(f.width), h = static_cast<float>(f.height);
    // pivot.y counts from the image's bottom. With height 16 and pivot.y 4, py is 12, or 4 once
    // the image is flipped.
    const float px = flipX ? w - f.pivot.x : f.pivot.x;
    const float py = flipY ? f.pivot.y : h - f.pivot.y;
    const Vec2 anchor = toScreen(s.position);

    if (degrees == 0) {
        const int x0 = static_cast<int>(std::lround(anchor.x - px * kx)), y0 = static_cast<int>(std::lround(anchor.y - py * ky));
        // An enlarged texture is used just when both axes share one whole scale; otherwise n is 0
        // and the plain texture is stretched. The source rectangle below grows with `scale`, as
        // the enlarged texture has that many texels per image pixel.
        const int n = std::fabs(kx - ky) < 1e-3f ? wholeScale(kx) : 0;
        const int scale = std::max(n, 1);
        SDL_Texture* texture = textures_.get(f, s.material, flipX, flipY, scale);
        if (!texture) return;
        const SDL_Rect dst = n ? SDL_Rect{x0, y0, f.width * n, f.height * n}
                               : SDL_Rect{x0, y0, static_cast<int>(std::lround(anchor.x + (w - px) * kx)) - x0,
                                          static_cast<int>(std::lround(anchor.y + (h - py) * ky)) - y0};
        if (dst.w <= 0 || dst.h <= 0) return;
        tint(texture, s.color, f.opaque);
        copy(texture, {0, 0, f.width * scale, f.height * scale}, dst);
        return;
    }
    SDL_Texture* texture = textures_.get(f, s.material, flipX, flipY);
    if (!texture) return;
    const SDL_FRect dst{anchor.x - px * kx, anchor.y - py * ky, w * kx, h * ky};
    // The image's diagonal: when the pivot lies within the image, no turn can carry a corner
    // further from the anchor, so the square around it serves as a cheap visibility test.
    const float reach = std::hypot(dst.w, dst.h);
    const SDL_Rect bounds{static_cast<int>(anchor.x - reach), static_cast<int>(anchor.y - reach),
                          static_cast<int>(2 * reach) + 1, static_cast<int>(2 * reach) + 1};
    if (!onScreen(bounds)) return;
    const SDL_FPoint centre{px * kx, py * ky};
    tint(texture, s.color, false);
    // SDL turns clockwise on a y-down screen; world angles turn anticlockwise.
    SDL_RenderCopyExF(sdl_, texture, nullptr, &dst, -degrees, &centre, SDL_FLIP_NONE);
}

namespace {

// One axis of a clipped copy: texels [src, src + srcLength) onto pixels [dst, dst + length).
struct Span {
    int dst, length, src, srcLength;
};

// Splits texels [0, texels) spread over pixels [from, from + pixels) into at most three spans that
// stay inside [lo, hi): a cut texel at each end and the whole ones between.
int clipAxis(int from, int pixels, int texels, int lo, int hi, Span (&out)[3]) {
    // Rounds down, in 64 bits so that the product cannot overflow. Three texels over 10 pixels
    // have edges 0, 3, 6 and 10.
    auto edge = [&](int i) { return from + static_cast<int>(static_cast<int64_t>(i) * pixels / texels); };
    // The texel that pixel p shows: the last one whose edge is at or before p.
    auto texelAt = [&](int p) {
        return static_cast<int>((static_cast<int64_t>(p - from + 1) * texels + pixels - 1) / pixels) - 1;
    };
    // Needs lo < hi, both within the copy's pixels. In the 3-over-10 case, pixel 5 gives (6 * 3 +
    // 9) / 10 - 1 = 1, the texel on pixels 3 to 5.
    const int first = texelAt(lo), last = texelAt(hi - 1);
    if (first == last) {
        out[0] = {lo, hi - lo, first, 1};
        return 1;
    }
    int n = 0;
    int inner0 = first, inner1 = last + 1;
    // A cut texel gets its own span, so its visible pixels keep its colour and the others keep
    // their edges. Clipping 3 over 10 to [4, 9) gives texel 1 on [4, 6) and texel 2 on [6, 9).
    if (edge(first) < lo) {
        out[n++] = {lo, edge(first + 1) - lo, first, 1};
        ++inner0;
    }
    const bool cutEnd = edge(last + 1) > hi;
    if (cutEnd) --inner1;
    if (inner0 < inner1) out[n++] = {edge(inner0), edge(inner1) - edge(inner0), inner0, inner1 - inner0};
    if (cutEnd) out[n++] = {edge(last), hi - edge(last), last, 1};
    return n;
}

}  // namespace

namespace {

// The first pixel of texel `texel` of `texels` spread over pixels [from, from + pixels).
int texelEdge(int from, int pixels, int texel, int texels) {
    // A part's end and the next part's start are the same calculation, so they meet on the same
    // pixel.
    return from + static_cast<int>(static_cast<int64_t>(texel) * pixels / texels);
}

}  // namespace

ScreenRows DrawContext::partRows(const SDL_Rect& src, const SDL_Rect& dst, int top, int height) {
    if (src.h <= 0) return {};
    return {texelEdge(dst.y, dst.h, top, src.h), texelEdge(dst.y, dst.h, top + height, src.h)};
}

// Cuts the target into bands at every rect's top and bottom. No rect starts or ends inside a band,
// so each one covers it fully or not at all. With width 100, columns 0 to 50 on rows 0 to 20 and
// columns 50 to 100 on rows 10 to 30 give rows 10 to 20.
ScreenRows DrawContext::rowsSpanned(std::vector<SDL_Rect>& rects, std::vector<int>& bands, int width) {
    std::erase_if(rects, [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; });
    std::sort(rects.begin(), rects.end(), [](const SDL_Rect& a, const SDL_Rect& b) { return a.x < b.x; });
    bands.clear();
    for (const SDL_Rect& r : rects) {
        bands.push_back(r.y);
        bands.push_back(r.y + r.h);
    }
    std::sort(bands.begin(), bands.end());
    bands.erase(std::unique(bands.begin(), bands.end()), bands.end());
    ScreenRows longest, run;
    for (size_t i = 0; i + 1 < bands.size(); ++i) {
        const int top = bands[i], bottom = bands[i + 1];
        // Left to right, the rects that span the band must leave no gap.
        int reach = 0;
        for (const SDL_Rect& r : rects) {
            if (r.y > top || r.y + r.h < bottom) continue;
            // The rects are sorted by x, so no later one can fill this gap.
            if (r.x > reach) break;
            reach = std::max(reach, r.x + r.w);
        }
        if (reach >= width) {
            // A band that begins where the run ended extends it; otherwise a new run starts.
            run = run.bottom == top ? ScreenRows{run.top, bottom} : ScreenRows{top, bottom};
            longest = longest.joined(run);
        }
    }
    return longest;
}

SDL_Rect DrawContext::partRect(const SDL_Rect& src, const SDL_Rect& dst, const SDL_Rect& part) {
    if (src.w <= 0 || src.h <= 0) return {};
    const int x0 = texelEdge(dst.x, dst.w, part.x, src.w), x1 = texelEdge(dst.x, dst.w, part.x + part.w, src.w);
    const ScreenRows rows = partRows(src, dst, part.y, part.h);
    return {x0, rows.top, x1 - x0, rows.size()};
}

void DrawContext::copyPart(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, const SDL_Rect& part) const {
    const SDL_Rect to = partRect(src, dst, part);
    // When shrinking, a part can fall between pixels: the first of 4 texels on 2 pixels has both
    // edges at 0 and is left out.
    if (to.w > 0 && to.h > 0) copy(texture, {src.x + part.x, src.y + part.y, part.w, part.h}, to);
}

void DrawContext::copyParts(SDL_Texture* texture, Color color, const SDL_Rect& src, const SDL_Rect& dst,
                            const std::vector<PicturePart>& parts, int scale, ScreenRows skip) const {
    // Rows cut out of a copy scaled up or down would not meet exactly; a copy scaled only along
    // its rows is cut the same in every row.
    if (dst.h != src.h) skip = {};
    // The skipped rows are these texel rows of src.
    const int cut0 = skip.top - dst.y, cut1 = skip.bottom - dst.y;
    for (const bool opaque : {true, false}) {
        // Tints on the first match, so a pass without parts leaves the texture's state alone.
        bool tinted = false;
        for (const PicturePart& part : parts) {
            if (part.opaque != opaque) continue;
            if (!tinted) tint(texture, color, opaque);
            tinted = true;
            const SDL_Rect a{part.area.x * scale, part.area.y * scale, part.area.w * scale, part.area.h * scale};
            if (skip.empty() || a.y >= cut1 || a.y + a.h <= cut0) {
                copyPart(texture, src, dst, a);
                continue;
            }
            // Source and target rows match one to one here. A part on rows 0 to 100 with 40 to 60
            // skipped is drawn as 0 to 40 and 60 to 100; one wholly inside the cut is not drawn.
            if (a.y < cut0) copyPart(texture, src, dst, {a.x, a.y, a.w, cut0 - a.y});
            if (a.y + a.h > cut1) copyPart(texture, src, dst, {a.x, cut1, a.w, a.y + a.h - cut1});
        }
    }
}

void DrawContext::copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst) const {
    const SDL_Rect target{0, 0, screenW_, screenH_};
    SDL_Rect visible;
    // An empty overlap returns here, which gives clipAxis the non-empty range it needs.
    if (src.w <= 0 || src.h <= 0 || !SDL_IntersectRect(&dst, &target, &visible)) return;
    if (SDL_RectEquals(&visible, &dst)) {
        SDL_RenderCopy(sdl_, texture, &src, &dst);
        return;
    }
    // Up to three spans on each axis, so a copy cut on all sides takes at most nine SDL copies.
    Span columns[3], rows[3];
    const int nc = clipAxis(dst.x, dst.w, src.w, visible.x, visible.x + visible.w, columns);
    const int nr = clipAxis(dst.y, dst.h, src.h, visible.y, visible.y + visible.h, rows);
    for (int r = 0; r < nr; ++r)
        for (int c = 0; c < nc; ++c) {
            const SDL_Rect s{src.x + columns[c].src, src.y + rows[r].src, columns[c].srcLength, rows[r].srcLength};
            const SDL_Rect d{columns[c].dst, rows[r].dst, columns[c].length, rows[r].length};
            if (d.w > 0 && d.h > 0) SDL_RenderCopy(sdl_, texture, &s, &d);
        }
}

}  // namespace engine
