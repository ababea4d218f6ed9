#include "game/camera/CameraPlay.hpp"

#include <algorithm>

#include "engine/core/SceneObject.hpp"
#include "game/camera/CameraPlay_Shake.hpp"

namespace game {
namespace {
// The camera that receives shakes, taken anew once the last one is gone.
engine::Camera* currentCamera() {
    if (!CameraPlay::CurrentCamera) CameraPlay::CurrentCamera = engine::Camera::main();
    return CameraPlay::CurrentCamera.get();
}
}  // namespace

void CameraPlay::EarthQuakeShake(float duration, float Speed, float Size) {
    engine::Camera* camera = currentCamera();
    if (!camera) return;  // no camera, nothing to shake
    // A finished shake waits switched off on the camera and is started again, so the camera holds
    // as many shakes as ever ran at once and a shake adds nothing.
    CameraPlay_Shake* shake = nullptr;
    int running = 1;
    camera->sceneObject().forEachComponent<CameraPlay_Shake>([&](CameraPlay_Shake& other) {
        if (other.enabled()) ++running;
        else if (!shake) shake = &other;
    });
    shakesAtOnce_ = std::max(shakesAtOnce_, running);
    if (!shake) shake = camera->sceneObject().AddComponent<CameraPlay_Shake>();
    if (!shake) return;
    shake->Duration = duration;
    shake->Speed = Speed;
    shake->Size = Size;
    shake->TimeX = CameraPlay_Shake::kStartTimeX;
    shake->setEnabled(true);
    // A shake with no time left ends at once rather than dividing by zero for a frame.
    if (duration <= 0) shake->ForceDestroy();
}

void CameraPlay::PrepareShakes(engine::Camera& camera) {
    int parked = 0;
    camera.sceneObject().forEachComponent<CameraPlay_Shake>([&](CameraPlay_Shake&) { ++parked; });
    for (; parked < shakesAtOnce_; ++parked)
        if (auto* shake = camera.sceneObject().AddComponent<CameraPlay_Shake>()) shake->setEnabled(false);
}

float CameraPlay::PosScreenX(engine::Vec3 position) {
    const engine::Camera* camera = currentCamera();
    return camera ? camera->worldToScreen(position).x / engine::Camera::kScreen.x : 0;
}

float CameraPlay::PosScreenY(engine::Vec3 position) {
    const engine::Camera* camera = currentCamera();
    // Screen y grows upwards here, as the game's screen positions do.
    return camera ? 1 - camera->worldToScreen(position).y / engine::Camera::kScreen.y : 0;
}

}  // namespace game
