#pragma once
// One image of a sprite sheet: art pixels, pivot and scale. Frames live as long as the process
// (sheets are cached and never unloaded), so a frame's address is a stable cache key.
#include <cstdint>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

struct SpriteFrame {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, rows from the top
    Vec2 pivot;                    // in art pixels from the bottom-left corner
    float pixelsPerUnit = 24;
    bool opaque = false;           // every pixel fully opaque: drawn without blending

    Vec2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
};

}  // namespace engine
