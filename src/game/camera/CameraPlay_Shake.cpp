/*
 * Runs one shake as a timed image pass. Update advances Timer, a fraction of Duration, and
 * disables the component once it passes 1; renderImage feeds the shader a separate clock, TimeX,
 * with the speed and strength. CameraPlay sets the fields and enables the component to start a
 * shake.
 */
#include "game/camera/CameraPlay_Shake.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/render/RenderImage.hpp"
#include "engine/render/RenderPass.hpp"

namespace game {

DUSK_COMPONENT(CameraPlay_Shake);

void CameraPlay_Shake::Describe(engine::TypeBuilder& b) {
    b.field("TimeX", &CameraPlay_Shake::TimeX)
        .field("Size", &CameraPlay_Shake::Size)
        .field("Duration", &CameraPlay_Shake::Duration)
        .field("Speed", &CameraPlay_Shake::Speed)
        .op("ForceDestroy", &CameraPlay_Shake::ForceDestroy);
}

CameraPlay_Shake::CameraPlay_Shake(const CameraPlay_Shake& other)
    : Component(other), TimeX(other.TimeX), Size(other.Size), Duration(other.Duration), Speed(other.Speed) {}

void CameraPlay_Shake::Start() {
    Timer = 0;
    SCShader = engine::RenderPass::find(kShader);
}

// Needed for reuse: a finished shake still holds a Timer above 1 and would end again on its next
// Update.
void CameraPlay_Shake::OnEnable() { Timer = 0; }

void CameraPlay_Shake::Update() {
    if (Duration <= 0) {
        ForceDestroy();
        return;
    }
    // With Duration 2, a 0.1 s frame adds 0.05.
    Timer += engine().time.deltaTime / Duration;
    if (Timer > 1) ForceDestroy();
}

void CameraPlay_Shake::renderImage(engine::RenderImage& image) {
    // Without the shader the picture is passed on unchanged.
    if (!SCShader) {
        image.copy();
        return;
    }
    TimeX += engine().time.deltaTime;
    if (TimeX > 100) TimeX = 0;
    if (!SCMaterial) SCMaterial.emplace(kShader);
    SCMaterial->setFloat("_TimeX", TimeX);
    SCMaterial->setFloat("_Value", Speed);
    SCMaterial->setFloat("_Value2", Size * 0.008f);
    SCMaterial->setFloat("_Value3", Size * 0.008f);
    SCMaterial->setVector("_ScreenResolution",
                          {static_cast<float>(image.width()), static_cast<float>(image.height()), 0, 0});
    image.blit(*SCMaterial);
}

// Despite the name the component survives, disabled, so that CameraPlay can find it and start it
// again.
void CameraPlay_Shake::ForceDestroy() { setEnabled(false); }

}  // namespace game
