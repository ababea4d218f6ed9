#pragma once
// The screen-shake pass, registered as "CameraPlay/Shake" (the name content and the game use).
// The picture is cut into horizontal bands; each band slides sideways by its own phase of one
// sine, and the whole picture bobs vertically, edges clamped, so nothing in the scene moves.
//   _TimeX             time in seconds (the phase)
//   _Value             speed: how fast the bands sway
//   _Value2, _Value3   horizontal and vertical amplitude, as fractions of the screen size
//   _ScreenResolution  (width, height, 0, 0) of the picture the amplitudes refer to
#include "engine/render/RenderPass.hpp"

namespace engine {

class ShakePass : public RenderPass {
public:
    static constexpr const char* kName = "CameraPlay/Shake";
    static constexpr int kBands = 12;

    void draw(SDL_Renderer* sdl, SDL_Texture* source, int width, int height, const PassMaterial& material) const override;
    // Sideways shift of band `band` and the common vertical shift, in pixels of the picture.
    static int bandShift(const PassMaterial& material, int band, int width);
    static int verticalShift(const PassMaterial& material, int height);
};

}  // namespace engine
