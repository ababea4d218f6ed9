/*
 * Watches for the character near the door and raises the door once it may open. Awake records the
 * shut position, and OnEnable starts WatchCo, which polls characterNear, asks OpenGate for
 * permission and then moves the door frame by frame. A refusal sends the routine back to watching;
 * consent ends the watch for good, unless the component is enabled again.
 */
#include "game/world/TheGate.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/world/WorldLinks.hpp"

namespace game {

using engine::Vec3;

DUSK_COMPONENT(TheGate);

void TheGate::Describe(engine::TypeBuilder& b) {
    b.field("gate", &TheGate::gate)
        .field("speed", &TheGate::speed)
        .field("moveY", &TheGate::moveY)
        .field("checkingRadius", &TheGate::checkingRadius)
        .field("isLocked", &TheGate::isLocked)
        .field("buttonTrigger", &TheGate::buttonTrigger)
        .field("statusDoorSr", &TheGate::statusDoorSr)
        .field("lockedSprite", &TheGate::lockedSprite)
        .field("openImage", &TheGate::openImage)
        .field("soundOpen", &TheGate::soundOpen)
        .field("soundLocked", &TheGate::soundLocked)
        .field("soundUnlock", &TheGate::soundUnlock)
        .field("lockMessage", &TheGate::lockMessage)
        .field("unlockMessage", &TheGate::unlockMessage);
}

void TheGate::Awake() {
    // The open height is measured from this stored position rather than the current one, so
    // running the routine again does not raise the door further.
    if (const engine::SceneObject* door = gate.get()) oriGatePos = door->transform().position();
}

void TheGate::Start() {
    if (engine::SpriteRenderer* sign = statusDoorSr.get()) sign->sprite = isLocked ? lockedSprite : openImage;
    showPrompt(false);
}

void TheGate::OnEnable() {
    // Leaves a single WatchCo at work when the component is enabled again.
    StopAllRoutines();
    if (!gate) {
        engine::Log::error("TheGate on \"" + sceneObject().name + "\" has no gate to move; it stays shut");
        return;
    }
    StartRoutine(WatchCo());
}

void TheGate::showPrompt(bool shown) {
    if (engine::SceneObject* prompt = buttonTrigger.get()) prompt->SetActive(shown);
}

bool TheGate::characterNear() const {
    const GameManager* level = GameManager::Instance.get();
    // Without a GameManager there is no player layer to search, so nobody counts as near.
    if (!level) return false;
    return engine::PhysicsWorld::of(engine())
        .overlapCircle(transform().position().xy(), checkingRadius, level->playerLayer)
        .has_value();
}

bool TheGate::OpenGate() {
    if (!isLocked) return true;
    GameManager* level = GameManager::Instance.get();
    if (!level || !level->isHasKey()) {
        SoundManager::PlaySfx(soundLocked);
        WorldLinks::showFloatingText(lockMessage, transform().position().xy());
        return false;
    }
    level->isHasKey(false);  // the key is used up
    // Later calls return true at the top, so a second key is never taken.
    isLocked = false;
    if (engine::SpriteRenderer* sign = statusDoorSr.get()) sign->sprite = openImage;
    SoundManager::PlaySfx(soundUnlock);
    WorldLinks::showFloatingText(unlockMessage, transform().position().xy());
    return true;
}

engine::Routine TheGate::WatchCo() {
    for (;;) {
        while (!characterNear()) co_await engine::WaitSeconds{0.1f};
        showPrompt(true);
        if (OpenGate()) break;
        // Refused: the message comes again only after the character has left and come back.
        while (characterNear()) co_await engine::WaitSeconds{0.1f};
        showPrompt(false);
    }
    showPrompt(false);
    co_await engine::WaitSeconds{1};
    SoundManager::PlaySfx(soundOpen);
    const Vec3 open = oriGatePos + Vec3(0, moveY, 0);
    for (;;) {
        engine::SceneObject* door = gate.get();
        if (!door) co_return;
        // The step is capped at the target, so the door cannot overshoot. At speed 2 a frame of
        // 0.02 seconds moves it 0.04 units, and the default rise of 3 takes about 1.5 seconds.
        Vec3 at = engine::math::moveTowards(door->transform().position(), open, speed * engine().time.deltaTime);
        at.z = 0;
        door->transform().setPosition(at);
        if (Vec3::distance(at, open) < 0.01f) break;
        co_await engine::NextFrame{};
    }
    showPrompt(false);
}

}  // namespace game
