#pragma once
// What an image effect receives: the picture its camera drew (or the previous effect made) and a
// target of the same size to write. Valid only during ImageEffect::renderImage.
#include <SDL.h>

namespace engine {

class PassMaterial;

class RenderImage {
public:
    RenderImage(SDL_Renderer* sdl, SDL_Texture* source, int width, int height)
        : sdl_(sdl), source_(source), width_(width), height_(height) {}

    int width() const { return width_; }
    int height() const { return height_; }
    // Draws the picture into the target through the material's pass; without such a pass, copies it.
    void blit(const PassMaterial& material);
    void copy();
    bool written() const { return written_; }

private:
    // Pixels go through as they are, alpha included.
    void plainSource();

    SDL_Renderer* sdl_;
    SDL_Texture* source_;
    int width_;
    int height_;
    bool written_ = false;
};

}  // namespace engine
