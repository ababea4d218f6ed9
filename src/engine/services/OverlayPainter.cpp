/*
 * Draws filled boxes, text and sprite frames onto an SDL renderer. text keeps rendered lines as
 * surfaces owned by the painter and builds a short-lived texture from one on each draw, while art
 * keeps nothing between calls. Both centre their image in the given rect.
 */
#include "engine/services/OverlayPainter.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawContext.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/SpriteFrame.hpp"
#include "engine/ui/PixelFont.hpp"

namespace engine {
namespace {
constexpr const char* kFont = "Dusk";
}

OverlayPainter::~OverlayPainter() {
    for (auto& [key, surface] : lines_)
        if (surface) SDL_FreeSurface(surface);
}

void OverlayPainter::fill(SDL_Renderer* sdl, const Rect& rect, Color color) {
    const SDL_Color c = DrawContext::toSdl(color);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
    const SDL_FRect r{rect.x, rect.y, rect.width, rect.height};
    SDL_RenderFillRectF(sdl, &r);
}

void OverlayPainter::text(SDL_Renderer* sdl, const std::string& line, const Rect& rect, int pixels, Color color) {
    if (line.empty()) return;
    auto key = std::make_pair(line, pixels);
    auto it = lines_.find(key);
    if (it == lines_.end()) {
        SDL_Surface* surface = nullptr;
        std::string error;
        if (auto font = PixelFont::find(kFont, error)) {
            // Rounds to a whole scale of at least 1: with a font 8 high, 22 pixels gives 2.75, so
            // scale 3.
            const int scale = std::max(1, static_cast<int>(std::lround(pixels / static_cast<float>(font->height()))));
            surface = font->render(line, scale, 0, 0.5f);
        } else if (!fontReported_) {
            fontReported_ = true;
            Log::error("the advert overlay has no font: " + error);
        }
        // A failed render is stored as null too, so the same line and size is not tried again.
        it = lines_.emplace(key, surface).first;
    }
    if (!it->second) return;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl, it->second);
    if (!texture) return;
    const SDL_Color c = DrawContext::toSdl(color);
    // Colour is applied to the texture because the cache key holds only text and size, so one
    // surface serves different colours.
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    const float w = static_cast<float>(it->second->w), h = static_cast<float>(it->second->h);
    const SDL_FRect to{rect.x + (rect.width - w) / 2, rect.y + (rect.height - h) / 2, w, h};
    SDL_RenderCopyF(sdl, texture, nullptr, &to);
    SDL_DestroyTexture(texture);
}

void OverlayPainter::art(SDL_Renderer* sdl, const SpriteFrame& frame, const Rect& rect) {
    if (frame.width <= 0 || frame.height <= 0) return;
    // A 100x90 frame in a 600x400 rect gives ratios 6 and 4.44, so scale 4 and a 400x360 image.
    // The scale never drops below 1, so a larger frame reaches past the rect.
    const float scale = std::max(1.0f, std::floor(std::min(rect.width / frame.width, rect.height / frame.height)));
    // The surface borrows the frame's pixels without copying them; the texture takes its own copy,
    // so the surface can be freed right after.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(frame.pixels.data()), frame.width,
                                                              frame.height, 32, frame.width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl, surface);
    SDL_FreeSurface(surface);
    if (!texture) return;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const float w = frame.width * scale, h = frame.height * scale;
    const SDL_FRect to{rect.x + (rect.width - w) / 2, rect.y + (rect.height - h) / 2, w, h};
    SDL_RenderCopyF(sdl, texture, nullptr, &to);
    SDL_DestroyTexture(texture);
}

}  // namespace engine
