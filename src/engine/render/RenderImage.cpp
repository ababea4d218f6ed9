/*
 * Carries an effect's source picture into the current render target, through a pass or unchanged,
 * and notes that it was written.
 */
#include "engine/render/RenderImage.hpp"

#include "engine/render/PassMaterial.hpp"
#include "engine/render/RenderPass.hpp"

namespace engine {

void RenderImage::blit(const PassMaterial& material) {
    const RenderPass* pass = material.pass();
    if (!pass) return copy();
    plainSource();
    pass->draw(sdl_, source_, width_, height_, material);
    written_ = true;
}

void RenderImage::copy() {
    plainSource();
    SDL_RenderCopy(sdl_, source_, nullptr, nullptr);
    written_ = true;
}

// SDL keeps these modes on the texture, so settings left by an earlier draw must be reset.
void RenderImage::plainSource() {
    SDL_SetTextureBlendMode(source_, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source_, 255, 255, 255);
    SDL_SetTextureAlphaMod(source_, 255);
}

}  // namespace engine
