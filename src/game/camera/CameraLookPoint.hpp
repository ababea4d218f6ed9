#pragma once
// A one-shot scripted pan: when the character walks in, the camera glides to a point and back,
// the view limits move, and the character may be walked to a spot and a gate opened.
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/ContactReceiver.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class CameraFollow;

class CameraLookPoint : public engine::Component, public engine::ContactReceiver {
public:
    using Marker = engine::Ref<engine::SceneObject>;

    bool setCameraLimitMin = true;
    bool setCameraLimitMax = true;
    bool movePlayerToPoint = true;
    bool activeGate = true;
    bool changeGameMusic = true;
    engine::AudioClipRef soundShowUp;
    engine::Vec3 mainCameraStartPoint;
    float cameraMoveToSpeed = 1;
    float cameraMoveBackSpeed = 2;
    Marker targetCameraLook;
    Marker limitMinPos;
    Marker limitMaxPos;
    float movePlayerSpeed = 1.5f;
    Marker movePlayerToPointPos;
    float delayGate = 1;
    Marker theGate;
    engine::AudioClipRef newMusic;
    engine::Ref<CameraFollow> mainCamera;
    bool isWorked = false;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder& b);

private:
    engine::Routine LookCo(engine::Ref<engine::SceneObject> visitor);
};

}  // namespace game
