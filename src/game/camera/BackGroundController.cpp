/*
 * Start picks a target and records its x position, and Update turns the distance from there into a
 * texture offset for each layer. Offsets are worked out afresh from the total distance rather than
 * added up per frame, so they do not drift and return to 0 when the target returns to its start.
 */
#include "game/camera/BackGroundController.hpp"

#include <cmath>

#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/render/Camera.hpp"

namespace game {

DUSK_COMPONENT(BackGroundController);

void BackGroundController::Describe(engine::TypeBuilder& b) {
    b.field("Background", &BackGroundController::Background)
        .field("Midground", &BackGroundController::Midground)
        .field("Forceground", &BackGroundController::Forceground)
        .field("speedBG", &BackGroundController::speedBG)
        .field("speedMG", &BackGroundController::speedMG)
        .field("speedFG", &BackGroundController::speedFG)
        .field("target", &BackGroundController::target);
}

void BackGroundController::Start() {
    // A target set in the scene wins; the main camera is only the fallback.
    if (!target)
        if (engine::Camera* camera = engine::Camera::main().get()) target = &camera->sceneObject();
    // Without a target the reference stays at 0, so one assigned later is measured from x = 0.
    if (const engine::SceneObject* t = target.get()) startPosX = t->transform().position().x;
}

void BackGroundController::Update() {
    const engine::SceneObject* t = target.get();
    if (!t) return;
    const float dx = t->transform().position().x - startPosX;
    // A target that moved from x 10 to 16 at speed 0.3 gives 1.8, which becomes an offset of 0.8;
    // moving to x 4 instead gives -0.8.
    const std::pair<engine::RepeatingBackground*, float> layers[] = {
        {Background.get(), speedBG}, {Midground.get(), speedMG}, {Forceground.get(), speedFG}};
    // The remainder keeps the sign of dx, as a texture offset wraps.
    for (auto [layer, speed] : layers)
        if (layer) layer->offset.x = std::fmod(dx * speed, 1.0f);
}

}  // namespace game
