/*
 * Keeps a ready-painted texture for each tile chunk at each cell size, so a chunk is drawn as one
 * picture instead of tile by tile. A request finds or creates the texture and repaints it when the
 * chunk's version has changed. Painting copies the cells through TextureCache and then lists which
 * stretches of the picture are opaque, translucent or empty. Pictures not asked for lately are
 * destroyed by collect, which works from the frame number stamped at each request.
 */
#include "engine/render/TileChunkCache.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/SpriteFrame.hpp"
#include "engine/render/TextureCache.hpp"

namespace engine {
namespace {
constexpr int kKeepFrames = 180;  // three seconds at 60 frames per second
constexpr int kCells = TileLayerRenderer::kChunkCells;
}  // namespace

TileChunkCache::~TileChunkCache() {
    for (auto& [key, entry] : entries_)
        if (entry.picture.texture) SDL_DestroyTexture(entry.picture.texture);
}

const TileChunkCache::Picture* TileChunkCache::picture(ObjectId layer, TileLayerRenderer::ChunkCoord coord,
                                     const TileLayerRenderer::Chunk& chunk, SDL_Point cellPixels, int frameNumber) {
    // The cell size is part of the key, so a change of zoom makes new pictures and the old ones
    // age out through collect.
    const Key key{layer.index, layer.generation, coord.first, coord.second, cellPixels.x, cellPixels.y};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        SDL_Texture* texture = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                                 kCells * cellPixels.x, kCells * cellPixels.y);
        if (!texture) {
            Log::error(std::string("cannot make a tile chunk texture: ") + SDL_GetError());
            // Nothing is stored on failure, so the next request tries again.
            return nullptr;
        }
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        it = entries_.emplace(key, Entry{{texture, {}}, 0, frameNumber}).first;
        paint(it->second, chunk, cellPixels);
    } else if (it->second.version != chunk.version) {
        paint(it->second, chunk, cellPixels);
    }
    it->second.lastUsed = frameNumber;
    return &it->second.picture;
}

void TileChunkCache::paint(Entry& entry, const TileLayerRenderer::Chunk& chunk, SDL_Point cellPixels) {
    // Painting redirects the renderer to the chunk's texture; the previous target is put back
    // afterwards, so a caller in the middle of a frame can go on drawing.
    SDL_Texture* previous = SDL_GetRenderTarget(sdl_);
    SDL_SetRenderTarget(sdl_, entry.picture.texture);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
    SDL_RenderClear(sdl_);
    for (int y = 0; y < kCells; ++y)
        for (int x = 0; x < kCells; ++x) {
            const SpriteFrame* frame = chunk.cells[static_cast<size_t>(y * kCells + x)].frame();
            if (!frame) continue;
            // Art that fits the cell exactly at a whole scale is enlarged once, not per copy.
            const bool exact = cellPixels.x % frame->width == 0 && cellPixels.y % frame->height == 0 &&
                               cellPixels.x / frame->width == cellPixels.y / frame->height;
            // A 16x16 frame in a 48x48 cell gets scale 3. A 24x16 frame there would need 2 across
            // and 3 down, so it stays at scale 1 and the copy stretches it.
            const int scale = exact ? cellPixels.x / frame->width : 1;
            SDL_Texture* texture = textures_.get(*frame, SpriteMaterial::Default, false, false, scale);
            if (!texture) continue;
            // Cells never overlap, so each one is copied as it is, alpha included.
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
            // The texture is shared with other users of the cache, so tint and alpha left by an
            // earlier draw are reset.
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
            // Chunk row 0 is the bottom one, while texture rows run downwards, so it lands in the
            // last row of the picture.
            const SDL_Rect dst{x * cellPixels.x, (kCells - 1 - y) * cellPixels.y, cellPixels.x, cellPixels.y};
            SDL_RenderCopy(sdl_, texture, nullptr, &dst);
        }
    SDL_SetRenderTarget(sdl_, previous);
    entry.version = chunk.version;
    listParts(entry.picture.parts, chunk, cellPixels);
}

void TileChunkCache::listParts(std::vector<PicturePart>& parts, const TileLayerRenderer::Chunk& chunk, SDL_Point cellPixels) {
    PicturePartsBuilder builder(parts);
    for (int row = 0; row < kCells; ++row) {
        const int y = kCells - 1 - row;  // pictures are top-down, chunks bottom-up
        builder.row(row * cellPixels.y, cellPixels.y);
        for (int x = 0; x < kCells;) {
            const SpriteFrame* first = chunk.cells[static_cast<size_t>(y * kCells + x)].frame();
            if (!first) {
                ++x;
                continue;
            }
            int end = x + 1;
            for (; end < kCells; ++end) {
                const SpriteFrame* f = chunk.cells[static_cast<size_t>(y * kCells + end)].frame();
                // A run ends at an empty cell or where opacity changes. Opaque, opaque, empty,
                // translucent gives an opaque run two cells wide from 0 and a translucent one a
                // single cell wide from the fourth cell.
                if (!f || f->opaque != first->opaque) break;
            }
            builder.run(x * cellPixels.x, (end - x) * cellPixels.x, first->opaque);
            x = end;
        }
    }
}

void TileChunkCache::collect(int frameNumber) {
    std::erase_if(entries_, [frameNumber](auto& item) {
        // A picture last used in frame 100 is kept through frame 280 and destroyed at 281. Its
        // Picture pointer must not be used after that.
        if (frameNumber - item.second.lastUsed <= kKeepFrames) return false;
        SDL_DestroyTexture(item.second.picture.texture);
        return true;
    });
}

}  // namespace engine
