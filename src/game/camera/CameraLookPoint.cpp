/*
 * Runs a scripted camera pan once, when the player's own object enters the trigger.
 * OnTriggerEnter2D starts LookCo, which freezes the player, takes the camera from CameraFollow and
 * awaits one glide after another: to the point, back, and optionally the player's walk. It then
 * opens the gate, changes the music and hands control back. The steps span many frames, so objects
 * are held by handle and looked up again after each wait.
 */
#include "game/camera/CameraLookPoint.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Collider.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/camera/CameraFollow.hpp"
#include "game/common/WarnOnce.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/Player.hpp"
#include "game/ui/MenuManager.hpp"

namespace game {

using engine::Vec3;

DUSK_COMPONENT(CameraLookPoint);

void CameraLookPoint::Describe(engine::TypeBuilder& b) {
    b.field("setCameraLimitMin", &CameraLookPoint::setCameraLimitMin)
        .field("setCameraLimitMax", &CameraLookPoint::setCameraLimitMax)
        .field("movePlayerToPoint", &CameraLookPoint::movePlayerToPoint)
        .field("activeGate", &CameraLookPoint::activeGate)
        .field("changeGameMusic", &CameraLookPoint::changeGameMusic)
        .field("soundShowUp", &CameraLookPoint::soundShowUp)
        .field("cameraMoveToSpeed", &CameraLookPoint::cameraMoveToSpeed)
        .field("cameraMoveBackSpeed", &CameraLookPoint::cameraMoveBackSpeed)
        .field("targetCameraLook", &CameraLookPoint::targetCameraLook)
        .field("limitMinPos", &CameraLookPoint::limitMinPos)
        .field("limitMaxPos", &CameraLookPoint::limitMaxPos)
        .field("movePlayerSpeed", &CameraLookPoint::movePlayerSpeed)
        .field("movePlayerToPointPos", &CameraLookPoint::movePlayerToPointPos)
        .field("delayGate", &CameraLookPoint::delayGate)
        .field("theGate", &CameraLookPoint::theGate)
        .field("newMusic", &CameraLookPoint::newMusic);
}

void CameraLookPoint::Start() {
    mainCamera = CameraFollow::Instance;
    if (!mainCamera) {
        engine::Log::error("CameraLookPoint on \"" + sceneObject().name + "\" needs the level's CameraFollow");
        setEnabled(false);
    }
}

void CameraLookPoint::OnTriggerEnter2D(engine::Collider& other) {
    // A cheap early exit; LookCo decides whether the visitor counts.
    if (isWorked || !isActiveAndEnabled()) return;
    StartRoutine(LookCo(&other.sceneObject()));
}

namespace {
// Moves `target` from `from` to `to` over 1/speed seconds, one step a frame.
template <class Place>
engine::Routine glide(engine::Engine& engine, Vec3 from, Vec3 to, float speed, Place place) {
    // Progress is a fraction of the path, so the time taken does not depend on distance: speed 2
    // takes about half a second, and a 0.1 s frame covers 0.2 of the way.
    float percent = 0;
    do {
        percent = engine::math::clamp01(percent + engine.time.deltaTime * speed);
        // `place` returns false once its object is gone, which ends the glide early.
        if (!place(engine::math::lerp(from, to, percent))) co_return;
        co_await engine::NextFrame{};
    } while (percent < 1);
}
}  // namespace

// The visitor comes as a handle because the routine can outlive the trigger call that supplied it.
engine::Routine CameraLookPoint::LookCo(engine::Ref<engine::SceneObject> visitor) {
    GameManager* gm = GameManager::Instance.get();
    Player* player = gm ? gm->Player() : nullptr;
    engine::SceneObject* who = visitor.get();
    // Other objects leave before isWorked is set, so an enemy or a bullet passing through does not
    // use up the single run.
    if (isWorked || !player || !who || who != &player->sceneObject()) co_return;
    // Set before the first wait, so entering again during the pan starts nothing.
    isWorked = true;
    CameraFollow* cam = mainCamera.get();
    if (!cam) co_return;
    // Raw pointers are good only up to the first co_await; these handles replace them afterwards.
    engine::Ref<Player> character = player;
    engine::Ref<CameraFollow> camera = cam;

    // Only the horizontal limits move. They may change this early because following is switched
    // off below before the routine first waits, so the camera does not jump to them.
    if (setCameraLimitMin)
        if (auto* m = limitMinPos.get()) cam->_min.x = m->transform().position().x;
    if (setCameraLimitMax)
        if (auto* m = limitMaxPos.get()) cam->_max.x = m->transform().position().x;

    // Operations of parts a level may lack go out as messages: no receiver, no call.
    engine().SendMessage(player->sceneObject(), "Frozen", true);
    if (auto* menu = need(MenuManager::Instance, "MenuManager")) engine().SendMessage(menu->sceneObject(), "TurnController", false);
    SoundManager::PlaySfx(soundShowUp);
    cam->isFollowing(false);
    // Taken after following stops; it is the start of the first glide and supplies the depth for
    // both camera glides.
    mainCameraStartPoint = cam->transform().position();
    if (auto* sound = SoundManager::Instance.get()) sound->PauseMusic(true);
    debugOnce("no GroupEnemySystemUI in the game yet: CameraLookPoint shows no warning banner");

    // Captures the handle by value, so each frame of a glide checks again that the camera exists.
    auto placeCamera = [camera](Vec3 p) {
        if (auto* c = camera.get()) c->transform().setPosition(p);
        return static_cast<bool>(camera);
    };
    const engine::SceneObject* look = targetCameraLook.get();
    // Only x and y come from the marker. The camera keeps its own depth, and without a marker it
    // stays where it is for the length of the glide.
    const Vec3 target = look ? Vec3{look->transform().position().x, look->transform().position().y, mainCameraStartPoint.z}
                             : mainCameraStartPoint;
    co_await glide(engine(), mainCameraStartPoint, target, cameraMoveToSpeed, placeCamera);
    if (!camera) co_return;

    // Returns to the leftmost centre the new limit allows, not to the starting x: with _min.x at
    // 20 and a half width of 8, that is 28. The height is the one from before the pan.
    const Vec3 back = setCameraLimitMin
                          ? Vec3{camera->_min.x + camera->CameraHalfWidth(), mainCameraStartPoint.y, mainCameraStartPoint.z}
                          : mainCameraStartPoint;
    co_await glide(engine(), target, back, cameraMoveBackSpeed, placeCamera);

    if (movePlayerToPoint && character) {
        const Vec3 from = character->transform().position();
        const engine::SceneObject* spot = movePlayerToPointPos.get();
        // The player keeps its height and takes x and z from the marker, so the marker's y does
        // not matter. Without a marker it is held in place for the glide.
        const Vec3 to = spot ? Vec3{spot->transform().position().x, from.y, spot->transform().position().z} : from;
        co_await glide(engine(), from, to, movePlayerSpeed, [character](Vec3 p) {
            if (auto* c = character.get()) c->transform().setPosition(p);
            return static_cast<bool>(character);
        });
    }
    if (activeGate)
        if (auto* gate = theGate.get()) {
            // The delay passes only when there is a gate to open, and the player stays frozen
            // meanwhile.
            gate->SetActive(true);
            co_await engine::WaitSeconds{delayGate};
        }
    if (changeGameMusic) SoundManager::PlayMusic(newMusic, 1.0f);
    // From here control goes back in steps: camera, music, player, then the menu's controller. The
    // camera and player are looked up again since either may have gone during the waits.
    if (auto* c = camera.get()) c->isFollowing(true);
    if (auto* sound = SoundManager::Instance.get()) sound->PauseMusic(false);
    if (auto* c = character.get()) engine().SendMessage(c->sceneObject(), "Frozen", false);
    if (auto* menu = MenuManager::Instance.get()) engine().SendMessage(menu->sceneObject(), "TurnController", true);
}

}  // namespace game
