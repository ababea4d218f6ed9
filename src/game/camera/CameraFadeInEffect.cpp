/*
 * Start paints the overlay in the full colour, and each Update recomputes its alpha from the
 * elapsed time. Once that passes `time`, the whole object is destroyed, not only this component.
 */
#include "game/camera/CameraFadeInEffect.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

DUSK_COMPONENT(CameraFadeInEffect);

void CameraFadeInEffect::Describe(engine::TypeBuilder& b) {
    b.field("overlay", &CameraFadeInEffect::overlay).field("color", &CameraFadeInEffect::color).field("time", &CameraFadeInEffect::time);
}

void CameraFadeInEffect::Start() {
    if (!overlay) overlay = GetComponent<engine::Image>();
    currentTime = 0;
    colorLerp = color;
    if (engine::Image* image = overlay.get()) image->color = colorLerp;
}

void CameraFadeInEffect::Update() {
    currentTime += engine().time.deltaTime;
    // A time of 0 or less has nothing to fade: the level shows at once.
    const float t = time > 0 ? engine::math::clamp01(currentTime / time) : 1.0f;
    // The fade starts from the colour's own alpha, not from 1: with alpha 0.8 and time 1, 0.25 s
    // in gives 0.6.
    colorLerp = {color.r, color.g, color.b, engine::math::lerp(color.a, 0.0f, t)};
    if (engine::Image* image = overlay.get()) image->color = colorLerp;
    if (currentTime > time) engine().Destroy(&sceneObject());
}

}  // namespace game
