/*
 * Start launches one endless routine that moves the camera's orthographic size from one limit to
 * the other, then swaps the limits and goes back. The limits are copied when the routine begins,
 * so later changes to minSize or maxSize do not reach it, while speed is read each frame.
 */
#include "game/camera/CameraAutoZoomInOutUI.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

DUSK_COMPONENT(CameraAutoZoomInOutUI);

void CameraAutoZoomInOutUI::Describe(engine::TypeBuilder& b) {
    b.field("speed", &CameraAutoZoomInOutUI::speed)
        .field("minSize", &CameraAutoZoomInOutUI::minSize)
        .field("maxSize", &CameraAutoZoomInOutUI::maxSize);
}

void CameraAutoZoomInOutUI::Start() { StartRoutine(ZoomCo()); }

engine::Routine CameraAutoZoomInOutUI::ZoomCo() {
    camera = GetComponent<engine::Camera>();
    if (!camera) {
        engine::Log::error("CameraAutoZoomInOutUI on \"" + sceneObject().name + "\" has no Camera on its object");
        co_return;
    }
    float from = minSize, to = maxSize;
    for (;;) {
        float percent = 0;
        while (percent < 1) {
            // At speed 0.5 and 0.02 s frames this adds 0.01, so a leg takes about 100 frames. The
            // clamp makes a leg end exactly on its limit, even after a long frame.
            percent = engine::math::clamp01(percent + engine().time.deltaTime * speed);
            if (auto* cam = camera.get()) cam->orthographicSize = engine::math::lerp(from, to, percent);
            co_await engine::NextFrame{};
        }
        // The next leg starts where this one ended, so the zoom turns round without a jump.
        std::swap(from, to);
    }
}

}  // namespace game
