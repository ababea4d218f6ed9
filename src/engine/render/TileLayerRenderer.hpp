#pragma once
// The visual side of a tile grid: cell (x, y) shows a sprite stretched over the rectangle
// origin + (x, y) * cellSize to origin + (x + 1, y + 1) * cellSize in the object's local space
// (y up; the object's position and scale apply, its rotation does not). The grid is drawn in
// chunks of 8 x 8 cells, each pre-rendered into one texture (24 texels per unit, enlarged to screen
// pixels when the zoom shows whole pixels per texel) and redrawn only when one of its cells
// changes; the layer is tinted by `color` (white draws fastest).
//
// For the tilemap: set cellSize, origin and color, then setCell for each tile (cells are cheap;
// only chunks in view are drawn).
#include <SDL.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Drawable.hpp"
#include "engine/render/SpriteRef.hpp"

namespace engine {

class TileLayerRenderer : public Drawable {
public:
    static constexpr int kChunkCells = 8;
    static constexpr float kTexelsPerUnit = 24;

    Vec2 cellSize{1, 1};  // world units, before the object's scale
    Vec2 origin{0, 0};    // local position of cell (0, 0)'s bottom-left corner
    Color color = Color::white();

    struct Chunk {
        std::array<SpriteRef, kChunkCells * kChunkCells> cells;  // row-major from the chunk's bottom row
        int filled = 0;
        uint32_t version = 0;  // changes with every edit, so a stale picture is redrawn
    };
    using ChunkCoord = std::pair<int, int>;

    // An empty sprite clears the cell.
    void setCell(int x, int y, const SpriteRef& sprite);
    // The cell's sprite (empty when none).
    const SpriteRef& cell(int x, int y) const;
    void clear();

    void draw(DrawContext& context) const override;
    // The rows its opaque cells fill from edge to edge, where the tint is opaque.
    ScreenRows coversRows(const DrawContext& context) const override;
    static void Describe(TypeBuilder& b);

private:
    // Calls each(picture, src, dst) for every chunk in view that has a picture: its texels src go onto dst.
    template <class Each>
    void forEachChunkInView(const DrawContext& context, Each each) const;

    struct CoordHash {
        size_t operator()(const ChunkCoord& c) const {
            return std::hash<uint64_t>{}(static_cast<uint64_t>(static_cast<uint32_t>(c.first)) << 32 |
                                         static_cast<uint32_t>(c.second));
        }
    };
    // Hashed, so a layer of any width fills in time linear in its cells; drawing looks up only the
    // chunks in view, within the box of every chunk there has been.
    std::unordered_map<ChunkCoord, Chunk, CoordHash> chunks_;
    ChunkCoord low_{0, 0}, high_{-1, -1};
    uint32_t nextVersion_ = 1;
    mutable std::vector<SDL_Rect> covering_;  // kept across frames, so finding the cover allocates nothing
    mutable std::vector<int> bands_;
};

}  // namespace engine
