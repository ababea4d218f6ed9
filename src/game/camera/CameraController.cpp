/*
 * Moves its object a fraction of the way toward the target each frame, one unit to the target's
 * right and at a fixed depth of -15. An unset target is looked up by name once, in Start.
 */
#include "game/camera/CameraController.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

DUSK_COMPONENT(CameraController);

void CameraController::Describe(engine::TypeBuilder& b) {
    b.field("target", &CameraController::target).field("trackingSpeed", &CameraController::trackingSpeed);
}

void CameraController::Start() {
    if (!target) target = engine().Find("Character");
}

void CameraController::Update() {
    const engine::SceneObject* followed = target.get();
    if (!followed) return;
    const engine::Vec3 t = followed->transform().position();
    // With trackingSpeed 2 and a 0.02 s frame the step is 0.12 of the remaining distance; the
    // clamp stops a long frame from overshooting.
    const float step = engine::math::clamp01(trackingSpeed * 3 * engine().time.deltaTime);
    transform().setPosition(engine::math::lerp(transform().position(), engine::Vec3{t.x + 1, t.y, -15}, step));
}

}  // namespace game
