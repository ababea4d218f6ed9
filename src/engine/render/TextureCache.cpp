/*
 * Builds SDL textures from sprite frames and keeps one for each combination of frame, material,
 * flips and scale. A lookup packs the variant into a number and pairs it with the frame's address;
 * a miss writes the changed pixels and uploads them. Since the address is the key, a frame must
 * stay in place while the cache is in use.
 */
#include "engine/render/TextureCache.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/render/SpriteFrame.hpp"

namespace engine {

TextureCache::~TextureCache() {
    for (auto& [key, texture] : textures_)
        if (texture) SDL_DestroyTexture(texture);
}

SDL_Texture* TextureCache::get(const SpriteFrame& frame, SpriteMaterial material, bool flipX, bool flipY, int scale) {
    scale = std::clamp(scale, 1, kMaxScale);
    // Each choice gets its own digit, so variants cannot collide: scale 3, WhiteFlash, flipX and
    // no flipY give ((3 * 2 + 1) * 2 + 1) * 2 + 0 = 30.
    const Key key{&frame, ((scale * 2 + static_cast<int>(material)) * 2 + (flipX ? 1 : 0)) * 2 + (flipY ? 1 : 0)};
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second;
    // A failure is remembered as null, so it is reported once rather than every frame.
    return textures_[key] = make(frame, material, flipX, flipY, scale);
}

SDL_Texture* TextureCache::make(const SpriteFrame& frame, SpriteMaterial material, bool flipX, bool flipY, int scale) {
    const int w = frame.width * scale, h = frame.height * scale;
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int ax = x / scale, ay = y / scale;
            uint32_t p = frame.pixels[static_cast<size_t>((flipY ? frame.height - 1 - ay : ay) * frame.width +
                                                          (flipX ? frame.width - 1 - ax : ax))];
            // Turns the colour white but keeps the alpha; fully transparent pixels are left as
            // they are.
            if (material == SpriteMaterial::WhiteFlash && p >> 24) p |= 0x00ffffffu;
            pixels[static_cast<size_t>(y * w + x)] = p;
        }
    SDL_Texture* texture = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture || SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4) != 0) {
        Log::error(std::string("cannot make a sprite texture: ") + SDL_GetError());
        if (texture) SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace engine
