#pragma once
// Screen shakes: each call adds one CameraPlay_Shake to the camera that receives them.
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Camera.hpp"

namespace game {

class CameraPlay {
public:
    // A handle, so the first shake after a scene reload lands on the new camera.
    static inline engine::Ref<engine::Camera> CurrentCamera;

    static void EarthQuakeShake(float duration, float Speed, float Size);
    static void EarthQuakeShake(float duration, float Speed) { EarthQuakeShake(duration, Speed, 2); }
    static void EarthQuakeShake(float duration) { EarthQuakeShake(duration, 15, 2); }
    static void EarthQuakeShake() { EarthQuakeShake(1, 15, 2); }

    // The position's place across the screen, 0 to 1.
    static float PosScreenX(engine::Vec3 position);
    static float PosScreenY(engine::Vec3 position);
};

}  // namespace game
