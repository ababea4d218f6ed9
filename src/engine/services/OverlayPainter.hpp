#pragma once
// What the desktop service stand-ins draw over the game (the house advert, banner strips, a toast),
// in 1280x720 reference pixels on the Renderer's overlay. Text is in the game's pixel font ("Dusk");
// rendered lines are kept by text and size until the painter goes.
#include <SDL.h>

#include <map>
#include <string>
#include <utility>

#include "engine/core/Math.hpp"

namespace engine {

struct SpriteFrame;

class OverlayPainter {
public:
    OverlayPainter() = default;
    ~OverlayPainter();
    OverlayPainter(const OverlayPainter&) = delete;
    OverlayPainter& operator=(const OverlayPainter&) = delete;

    static void fill(SDL_Renderer* sdl, const Rect& rect, Color color);
    // Centred in `rect`, `pixels` tall (rounded to whole art pixels).
    void text(SDL_Renderer* sdl, const std::string& line, const Rect& rect, int pixels, Color color);
    // The frame scaled by whole art pixels to fit `rect`, centred.
    static void art(SDL_Renderer* sdl, const SpriteFrame& frame, const Rect& rect);

private:
    bool fontReported_ = false;
    std::map<std::pair<std::string, int>, SDL_Surface*> lines_;
};

}  // namespace engine
