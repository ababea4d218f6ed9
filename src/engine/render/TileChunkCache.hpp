#pragma once
// Pre-rendered pictures of tile chunks, owned by the renderer and keyed by layer, chunk and
// resolution (art texels, or enlarged to the screen's whole pixel factor so a copy is unscaled). A
// picture is redrawn when its chunk's version changes and freed once it has gone unused for a
// while (its layer destroyed, the chunk out of view, the zoom changed), so memory follows what is
// on screen.
#include <SDL.h>

#include <map>
#include <tuple>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/render/PictureParts.hpp"
#include "engine/render/TileLayerRenderer.hpp"

namespace engine {

class TextureCache;

class TileChunkCache {
public:
    TileChunkCache(SDL_Renderer* sdl, TextureCache& textures) : sdl_(sdl), textures_(textures) {}
    ~TileChunkCache();
    TileChunkCache(const TileChunkCache&) = delete;
    TileChunkCache& operator=(const TileChunkCache&) = delete;

    // A chunk's picture and the parts of it that hold tiles: runs of cells along a row that are
    // all opaque (copied without blending) or not (blended); empty cells are in no part.
    struct Picture {
        SDL_Texture* texture = nullptr;
        std::vector<PicturePart> parts;
    };
    // The chunk's picture with cellPixels texels per cell on each axis, or null when SDL cannot make one.
    const Picture* picture(ObjectId layer, TileLayerRenderer::ChunkCoord coord, const TileLayerRenderer::Chunk& chunk,
                         SDL_Point cellPixels, int frameNumber);
    // Frees the pictures unused for the last few seconds of frames.
    void collect(int frameNumber);

private:
    using Key = std::tuple<uint32_t, uint32_t, int, int, int, int>;
    struct Entry {
        Picture picture;
        uint32_t version = 0;
        int lastUsed = 0;
    };
    void paint(Entry& entry, const TileLayerRenderer::Chunk& chunk, SDL_Point cellPixels);
    static void listParts(std::vector<PicturePart>& parts, const TileLayerRenderer::Chunk& chunk, SDL_Point cellPixels);

    SDL_Renderer* sdl_;
    TextureCache& textures_;
    std::map<Key, Entry> entries_;
};

}  // namespace engine
