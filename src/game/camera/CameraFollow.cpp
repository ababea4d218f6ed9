/*
 * Turns the character's box into a camera position. Start caches the camera and seeds the zoom
 * sizes, focus area and limits; Update only runs the idle clock; DoFollowPlayer does the moving,
 * from LateUpdate or, with manualControl set, from an outside caller. Each step pushes the focus
 * area, picks a look-ahead from its shift, eases the view size, then smooths and clamps the
 * position. CameraLookPoint shares this state: it rewrites _min.x and _max.x and turns following
 * off during its pan.
 */
#include "game/camera/CameraFollow.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "game/camera/CameraPlay.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/LevelLimits.hpp"
#include "game/player/Player.hpp"

namespace game {

using engine::math::lerp;
using engine::math::sign;
using engine::math::smoothDamp;

DUSK_COMPONENT(CameraFollow);

void CameraFollow::Describe(engine::TypeBuilder& b) {
    b.field("limitLeft", &CameraFollow::limitLeft)
        .field("limitRight", &CameraFollow::limitRight)
        .field("limitDown", &CameraFollow::limitDown)
        .field("limitUp", &CameraFollow::limitUp)
        .field("verticalOffset", &CameraFollow::verticalOffset)
        .field("lookAheadDstX", &CameraFollow::lookAheadDstX)
        .field("lookSmoothTimeX", &CameraFollow::lookSmoothTimeX)
        .field("verticalSmoothTime", &CameraFollow::verticalSmoothTime)
        .field("focusAreaSize", &CameraFollow::focusAreaSize)
        .field("allowAutoZoomIn", &CameraFollow::allowAutoZoomIn)
        .field("timeDelay", &CameraFollow::timeDelay)
        .field("speed", &CameraFollow::speed)
        .field("minPercent", &CameraFollow::minPercent)
        .field("zoomSpeed", &CameraFollow::zoomSpeed)
        .field("manualControl", &CameraFollow::manualControl)
        .op("ZoomIn", &CameraFollow::ZoomIn)
        .op("ZoomOut", &CameraFollow::ZoomOut)
        .op("DoFollowPlayer", &CameraFollow::DoFollowPlayer);
}

// CameraLookPoint::Start copies this handle and disables itself if it is empty, so it has to be
// set by then.
void CameraFollow::Awake() { Instance = this; }

// Walks from the GameManager to the player's collider, checking each link. `box` is written only
// when the result is true.
bool CameraFollow::playerBox(engine::Rect& box) const {
    GameManager* gm = GameManager::Instance.get();
    Player* player = gm ? gm->Player() : nullptr;
    Controller2D* mover = player ? player->controller.get() : nullptr;
    engine::BoxCollider* collider = mover ? mover->boxcollider.get() : nullptr;
    if (!collider) return false;
    box = collider->bounds();
    return true;
}

void CameraFollow::Start() {
    camera = GetComponent<engine::Camera>();
    engine::Rect box;
    if (!camera || !playerBox(box)) {
        engine::Log::error("CameraFollow on \"" + sceneObject().name +
                           "\" needs a Camera on its object and the level's GameManager with its Player");
        // DoFollowPlayer also checks for the enabled state, so a camera without its parts stays
        // put even when called by hand.
        setEnabled(false);
        return;
    }
    CameraPlay::PrepareShakes(*camera);
    maxSize = camera->orthographicSize;
    // minPercent is a percentage of the starting size: 80 with a size of 5 gives an idle size of
    // 4.
    minSize = maxSize * minPercent / 100;
    focusArea = FocusArea(box, focusAreaSize);
    following_ = true;
    _min = {limitLeft, limitDown};
    _max = {limitRight, limitUp};
    // A level map carries its own limits.
    if (LevelLimits* limits = LevelLimits::Instance.get()) {
        // These replace the limit fields as a whole. After Start only _min and _max count, so
        // later changes to limitLeft and its siblings have no effect.
        _min = limits->_min;
        _max = limits->_max;
    }
}

void CameraFollow::Update() {
    GameManager* gm = GameManager::Instance.get();
    // Outside play the idle clock holds its value rather than resetting.
    if (!gm || gm->State() != GameState::Playing) return;
    timeCounting += engine().time.deltaTime;
    auto& input = engine::Input::of(engine());
    bool held = !input.pointers().empty();
    // Key 0 is skipped, and the scan stops at the first key held.
    for (int k = 1; k < engine::kKeyCount && !held; ++k) held = input.getKey(static_cast<engine::Key>(k));
    Player* player = gm->Player();
    if (held || (player && (player->input.x != 0 || player->input.y != 0))) timeCounting = 0;
}

void CameraFollow::LateUpdate() {
    // With manualControl set this must stay out of the way, or the smoothing would advance twice
    // in a frame.
    if (!manualControl) DoFollowPlayer();
}

float CameraFollow::CameraHalfWidth() const {
    const engine::Camera* cam = camera.get();
    float size = cam ? cam->orthographicSize : maxSize;
    return size * engine::Camera::aspect(engine::Camera::kScreen);
}

void CameraFollow::DoFollowPlayer() {
    // Disabled, the camera belongs to whoever scripts it.
    if (!following_ || !isActiveAndEnabled()) return;
    engine::Camera* cam = camera.get();
    engine::Rect box;
    if (!cam || !playerBox(box)) return;
    // The successful playerBox call has already proved that the GameManager, the player and its
    // controller exist, so they are used unchecked from here on.
    const Player* player = GameManager::Instance->Player();
    const float dt = engine().time.deltaTime;

    // Has to come first: the centre and velocity read below are this call's results.
    focusArea.Update(box);
    const engine::Vec2 focusPosition = focusArea.centre + engine::Vec2{0, verticalOffset};

    if (focusArea.velocity.x != 0) {
        lookAheadDirX = sign(focusArea.velocity.x);
        const float inputX = player->controller->playerInput.x;
        if (inputX != 0 && sign(inputX) == lookAheadDirX) {
            targetLookAheadX = lookAheadDirX * lookAheadDstX;
        } else {
            // The area moves without matching input, so the look-ahead goes only a quarter of the
            // remaining way: at 2 with a distance of 4, moving right, the target becomes 2.5.
            targetLookAheadX = currentLookAheadX + (lookAheadDirX * lookAheadDstX - currentLookAheadX) * 0.25f;
        }
    } else if ((player->isFacingRight && currentLookAheadX >= 0) || (!player->isFacingRight && currentLookAheadX < 0)) {
        targetLookAheadX = currentLookAheadX + (lookAheadDirX * lookAheadDstX - currentLookAheadX) * 0.25f;
    }

    // A reference, so the zoom lands on the camera at once and both the half width and the height
    // clamp below use the new size.
    float& size = cam->orthographicSize;
    // A forced zoom wins over the idle one, and the idle one over the return to maxSize, which
    // runs at three times the idle speed.
    if (isZooming) size = lerp(size, ZoomSize, zoomSpeed * dt);
    else if (timeCounting >= timeDelay && allowAutoZoomIn) size = lerp(size, minSize, speed * dt);
    else size = lerp(size, maxSize, speed * dt * 3);

    currentLookAheadX = smoothDamp(currentLookAheadX, targetLookAheadX, smoothLookVelocityX, lookSmoothTimeX, dt);
    float y = smoothDamp(transform().position().y, focusPosition.y, smoothVelocityY, verticalSmoothTime, dt);
    const float h = CameraHalfWidth();
    // The limits bound the view's edges, not its centre: with _min.x at -6 and a half width of 8,
    // the centre stops at 2.
    float x = engine::math::clamp(focusPosition.x + currentLookAheadX, _min.x + h, _max.x - h);
    y = engine::math::clamp(y, _min.y + size, _max.y - size);
    transform().setPosition({x, y, -10});
}

void CameraFollow::ZoomIn(float value) {
    ZoomSize = value;
    isZooming = true;
}

void CameraFollow::ZoomOut() { isZooming = false; }

}  // namespace game
