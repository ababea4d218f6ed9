#pragma once
// SDL textures of sprite frames, made on first use and owned here: a texture stays valid until the
// cache (the renderer) goes. Flipped, white-flash and enlarged variants are textures of their own:
// no draw takes SDL's slow rotate-and-flip path just to mirror a sprite, and a sprite shown at a
// whole number of screen pixels per art pixel is copied unscaled, which SDL's software renderer
// does several times faster. Users set the texture's blend mode, colour and alpha before each
// copy; every draw of the renderer does.
#include <SDL.h>

#include <unordered_map>

#include "engine/render/SpriteMaterial.hpp"

namespace engine {

struct SpriteFrame;

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* sdl) : sdl_(sdl) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    static constexpr int kMaxScale = 8;

    // The frame with each art pixel as scale x scale texels (1 to kMaxScale). Null (logged once)
    // when SDL cannot make the texture.
    SDL_Texture* get(const SpriteFrame& frame, SpriteMaterial material = SpriteMaterial::Default, bool flipX = false,
                     bool flipY = false, int scale = 1);

private:
    struct Key {
        const SpriteFrame* frame;
        int variant;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const { return std::hash<const void*>()(k.frame) * 31u + static_cast<size_t>(k.variant); }
    };
    SDL_Texture* make(const SpriteFrame& frame, SpriteMaterial material, bool flipX, bool flipY, int scale);

    SDL_Renderer* sdl_;
    std::unordered_map<Key, SDL_Texture*, KeyHash> textures_;
};

}  // namespace engine
