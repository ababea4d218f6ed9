#pragma once
// A full-screen pass by name (the engine's stand-in for a post-processing shader): it draws a
// camera's picture into the current target through its own arithmetic, reading the named
// parameters of a PassMaterial. Passes register once, at start-up, and live for the process.
#include <SDL.h>

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class PassMaterial;

class RenderPass {
public:
    virtual ~RenderPass() = default;
    // Draws `source` (width x height, blend mode none) into the current target, which has the same
    // size; every target pixel is written.
    virtual void draw(SDL_Renderer* sdl, SDL_Texture* source, int width, int height, const PassMaterial& material) const = 0;

    // The pass of that name, or null.
    static const RenderPass* find(std::string_view name);
    // Registers a pass; a second pass of the same name replaces nothing and returns false.
    static bool add(std::string name, std::unique_ptr<RenderPass> pass);
};

}  // namespace engine
