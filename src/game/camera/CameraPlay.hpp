#pragma once
// Screen shakes: each call starts one CameraPlay_Shake on the camera that receives them, a finished
// one when the camera has one, else a new one.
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

    // Gives a level's camera, as it starts, as many finished shakes as ever ran at once before.
    static void PrepareShakes(engine::Camera& camera);

    // The position's place across the screen, 0 to 1.
    static float PosScreenX(engine::Vec3 position);
    static float PosScreenY(engine::Vec3 position);

private:
    // The most shakes that ran at once on one camera in this run of the game.
    static inline int shakesAtOnce_ = 0;
};

}  // namespace game
