#pragma once
// The level camera: follows a focus area pushed by the character's box, looks ahead in the
// direction of travel, smooths its height, zooms (forced, idle, normal) and stays inside the
// level's limits. The character calls DoFollowPlayer() after it has moved each frame.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/Camera.hpp"
#include "game/camera/FocusArea.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class CameraFollow : public engine::Component {
public:
    static inline engine::Ref<CameraFollow> Instance;

    float limitLeft = -6;
    float limitRight = 1000;
    float limitDown = -3;
    float limitUp = 1000;
    float verticalOffset = 0;
    float lookAheadDstX = 0;
    float lookSmoothTimeX = 0;
    float verticalSmoothTime = 0;
    engine::Vec2 focusAreaSize;
    bool allowAutoZoomIn = false;
    float timeDelay = 3;
    float speed = 10;
    float minPercent = 80;
    float zoomSpeed = 1;
    bool manualControl = false;

    engine::Vec2 _min;
    engine::Vec2 _max;
    FocusArea focusArea;
    float currentLookAheadX = 0;
    float targetLookAheadX = 0;
    float lookAheadDirX = 0;
    float smoothLookVelocityX = 0;
    float smoothVelocityY = 0;
    float maxSize = 5;
    float minSize = 4;
    float timeCounting = 0;
    bool isZooming = false;
    float ZoomSize = 0;
    engine::Ref<engine::Camera> camera;

    bool isFollowing() const { return following_; }
    void isFollowing(bool follow) { following_ = follow; }
    // Half the visible width in world units.
    float CameraHalfWidth() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void DoFollowPlayer();
    void ZoomIn(float value);
    void ZoomOut();
    static void Describe(engine::TypeBuilder& b);

private:
    // The character's collision box, if the level has one.
    bool playerBox(engine::Rect& box) const;
    bool following_ = false;
};

}  // namespace game
