/*
 * Keeps a sparse grid of sprites in a hash map of chunks and puts the chunks in view on screen as
 * cached pictures. Edits give a chunk a fresh version number, by which the picture cache can tell
 * that its copy is stale. Drawing and the cover question share one walk over the view, so both
 * work from the same pictures and screen rectangles.
 */
#include "engine/render/TileLayerRenderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/render/DrawContext.hpp"
#include "engine/render/TileChunkCache.hpp"

namespace engine {

DUSK_COMPONENT(TileLayerRenderer);

namespace {
constexpr int kMaxCellTexels = 256;  // keeps a chunk picture within texture limits

// Rounds toward negative infinity, where plain division rounds toward zero: floorDiv(-1, 8) and
// floorDiv(-8, 8) are -1, floorDiv(-9, 8) is -2. Without it, cells on both sides of zero would
// fall into chunk 0.
int floorDiv(int v, int d) { return v >= 0 ? v / d : -((-v + d - 1) / d); }
}  // namespace

void TileLayerRenderer::Describe(TypeBuilder& b) {
    Drawable::Describe(b);
    b.field("cellSize", &TileLayerRenderer::cellSize)
        .field("origin", &TileLayerRenderer::origin)
        .field("color", &TileLayerRenderer::color);
}

void TileLayerRenderer::setCell(int x, int y, const SpriteRef& sprite) {
    const ChunkCoord coord{floorDiv(x, kChunkCells), floorDiv(y, kChunkCells)};
    // Subtracting the chunk's first cell leaves 0 to 7 on each axis, also for negative cells: (-1,
    // 9) lies in chunk (-1, 1) at column 7, row 1, so index 15.
    const size_t index = static_cast<size_t>((y - coord.second * kChunkCells) * kChunkCells + (x - coord.first * kChunkCells));
    auto it = chunks_.find(coord);
    if (!sprite) {
        if (it == chunks_.end() || !it->second.cells[index]) return;
        it->second.cells[index] = {};
        // The box low_ to high_ is not shrunk when a chunk goes; the walk simply finds no chunk
        // there.
        if (--it->second.filled == 0) chunks_.erase(it);
        else it->second.version = nextVersion_++;
        return;
    }
    if (it == chunks_.end()) {
        it = chunks_.try_emplace(coord).first;
        // An inverted box means no chunk yet. The first one sets both corners; otherwise a layer
        // starting at chunk (5, 5) would keep (0, 0) in its box.
        if (low_.first > high_.first) low_ = high_ = coord;
        low_ = {std::min(low_.first, coord.first), std::min(low_.second, coord.second)};
        high_ = {std::max(high_.first, coord.first), std::max(high_.second, coord.second)};
    }
    SpriteRef& slot = it->second.cells[index];
    if (slot == sprite) return;
    if (!slot) ++it->second.filled;
    slot = sprite;
    // The counter belongs to the layer, not the chunk, so a chunk erased and made again at the
    // same place never repeats the version of its old picture.
    it->second.version = nextVersion_++;
}

const SpriteRef& TileLayerRenderer::cell(int x, int y) const {
    static const SpriteRef none;
    const ChunkCoord coord{floorDiv(x, kChunkCells), floorDiv(y, kChunkCells)};
    auto it = chunks_.find(coord);
    if (it == chunks_.end()) return none;
    return it->second.cells[static_cast<size_t>((y - coord.second * kChunkCells) * kChunkCells +
                                                (x - coord.first * kChunkCells))];
}

// nextVersion_ runs on, because pictures of the old chunks may still be cached under the same
// coordinates.
void TileLayerRenderer::clear() {
    chunks_.clear();
    low_ = {0, 0};
    high_ = {-1, -1};
}

template <class Each>
void TileLayerRenderer::forEachChunkInView(const DrawContext& context, Each each) const {
    if (chunks_.empty() || color.a <= 0) return;
    const Vec3 position = transform().position(), scale = transform().lossyScale();
    const Vec2 cell{cellSize.x * scale.x, cellSize.y * scale.y};
    // Written as a negated test so that NaN is turned away along with zero and negative sizes,
    // before the divisions by span.
    if (!(cell.x > 0) || !(cell.y > 0)) return;
    SDL_Point texels{std::clamp(static_cast<int>(std::lround(cellSize.x * kTexelsPerUnit)), 1, kMaxCellTexels),
                     std::clamp(static_cast<int>(std::lround(cellSize.y * kTexelsPerUnit)), 1, kMaxCellTexels)};
    // At a whole number of screen pixels per texel, pictures are made at screen size and copied unscaled.
    const float kx = cell.x * context.pixelsPerUnit() / static_cast<float>(texels.x);
    const float ky = cell.y * context.pixelsPerUnit() / static_cast<float>(texels.y);
    // With cells of 1 unit at scale 1, texels is 24, so 72 pixels per unit gives kx = ky = 3 and
    // pictures of 72 texels per cell. Factors that differ between the axes give 0 and keep the
    // art's resolution.
    if (const int n = std::fabs(kx - ky) < 1e-3f ? DrawContext::wholeScale(kx) : 0) texels = {texels.x * n, texels.y * n};
    const Vec2 base{position.x + origin.x * scale.x, position.y + origin.y * scale.y};
    const Vec2 span = cell * static_cast<float>(kChunkCells);
    const Rect view = context.view();
    // The chunks about the view (one more on each side for rounding), each tested exactly below.
    auto range = [](float from, float to, float start, float size, int low, int high) {
        // For a view from 0 to 20 and chunks 8 wide starting at 0, this gives -1 to 3, then cut to
        // the box. A NaN fails the comparison below and yields the empty range 1 to 0.
        const float first = std::floor((from - start) / size) - 1, last = std::floor((to - start) / size) + 1;
        if (!(first <= last)) return std::pair{1, 0};
        return std::pair{static_cast<int>(std::max(first, static_cast<float>(low))),
                         static_cast<int>(std::min(last, static_cast<float>(high)))};
    };
    const auto [x0, x1] = range(view.x, view.x + view.width, base.x, span.x, low_.first, high_.first);
    const auto [y0, y1] = range(view.y, view.y + view.height, base.y, span.y, low_.second, high_.second);
    for (int cx = x0; cx <= x1; ++cx)
        for (int cy = y0; cy <= y1; ++cy) {
            const ChunkCoord coord{cx, cy};
            auto it = chunks_.find(coord);
            if (it == chunks_.end()) continue;
            const Vec2 min{base.x + static_cast<float>(coord.first) * span.x, base.y + static_cast<float>(coord.second) * span.y};
            const Vec2 max = min + span;
            if (max.x < view.x || min.x > view.x + view.width || max.y < view.y || min.y > view.y + view.height) continue;
            // Asked for after the exact test, so chunks just outside the view cost no picture.
            const TileChunkCache::Picture* picture =
                context.chunks().picture(objectId(), coord, it->second, texels, context.frameNumber());
            if (!picture) continue;
            each(*picture, SDL_Rect{0, 0, kChunkCells * texels.x, kChunkCells * texels.y}, context.screenRect(min, max));
        }
}

void TileLayerRenderer::draw(DrawContext& context) const {
    forEachChunkInView(context, [&](const TileChunkCache::Picture& picture, const SDL_Rect& src, const SDL_Rect& dst) {
        context.copyParts(picture.texture, color, src, dst, picture.parts);
    });
}

ScreenRows TileLayerRenderer::coversRows(const DrawContext& context) const {
    // A tint that is not fully opaque lets what lies behind show through, so even opaque cells
    // cover nothing.
    if (DrawContext::toSdl(color).a != 255) return {};
    covering_.clear();
    forEachChunkInView(context, [&](const TileChunkCache::Picture& picture, const SDL_Rect& src, const SDL_Rect& dst) {
        for (const PicturePart& part : picture.parts)
            if (part.opaque) covering_.push_back(DrawContext::partRect(src, dst, part.area));
    });
    return DrawContext::rowsSpanned(covering_, bands_, context.size().x);
}

}  // namespace engine
