/*
 * Runs a floor switch that sends one message when pressed and another when released, and can slide
 * a target between two places. StandOnEvent starts PressCo, which announces the press, waits, and
 * announces the release. Announce sets `state`, and Update reads it each frame to choose the
 * direction of the slide.
 */
#include "game/world/PressureSwitchEvent.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/player/Player.hpp"
#include "game/world/WorldLinks.hpp"

namespace game {

using engine::Vec3;

DUSK_COMPONENT(PressureSwitchEvent);

void PressureSwitchEvent::Describe(engine::TypeBuilder& b) {
    b.field("moveTarget", &PressureSwitchEvent::moveTarget)
        .field("target", &PressureSwitchEvent::target)
        .field("localActive", &PressureSwitchEvent::localActive)
        .field("localDisactive", &PressureSwitchEvent::localDisactive)
        .field("moveSpeedA", &PressureSwitchEvent::moveSpeedA)
        .field("moveSpeedD", &PressureSwitchEvent::moveSpeedD)
        .field("targetObject", &PressureSwitchEvent::targetObject)
        .field("eventOnMessage", &PressureSwitchEvent::eventOnMessage)
        .field("eventOffMessage", &PressureSwitchEvent::eventOffMessage)
        .field("soundOn", &PressureSwitchEvent::soundOn)
        .field("soundOff", &PressureSwitchEvent::soundOff)
        .field("anim", &PressureSwitchEvent::anim);
}

void PressureSwitchEvent::Start() {
    if (!anim) anim = GetComponent<engine::Animator>();
    engine::SceneObject* moved = target.get();
    if (!moved) return;
    const Vec3 at = moved->transform().position();
    // Both ends are measured from where the target stands at the start, so that position is read
    // before the target is moved.
    targetA = at + Vec3(localActive);
    targetD = at + Vec3(localDisactive);
    moved->transform().setPosition(targetD);
}

void PressureSwitchEvent::StandOnEvent(engine::SceneObject& instigator) {
    // `state` stays set for as long as the switch is pressed, so standing on it further does not
    // start a second press.
    if (state) return;
    StartRoutine(PressCo(instigator.GetComponent<Player>() != nullptr));
}

void PressureSwitchEvent::Announce(bool on) {
    state = on;
    if (engine::Animator* animator = anim.get()) animator->SetBool("state", on);
    if (engine::SceneObject* receiver = targetObject.get())
        engine().SendMessage(*receiver, on ? eventOnMessage : eventOffMessage);
    else
        engine::Log::warning("NEED SET TARGET TO THIS: " + sceneObject().name);
    SoundManager::PlaySfx(on ? soundOn : soundOff);
}

engine::Routine PressureSwitchEvent::PressCo(bool isPlayer) {
    Announce(true);
    if (!isPlayer) co_return;  // pressed for good
    // Released when the character leaves the ground, not when it steps onto other ground.
    co_await engine::WaitWhile{[] {
        const Player* player = WorldLinks::levelPlayer();
        // If the level has no character any more, the wait ends and the switch is released.
        return player && player->isGrounded();
    }};
    Announce(false);
}

void PressureSwitchEvent::Update() {
    if (!moveTarget) return;
    const float dt = engine().time.deltaTime;
    // The speeds are shares of the whole way per second, not distances: a moveSpeedA of 2 takes
    // half a second however far apart the ends are. A release halfway slides back from the point
    // reached, and the clamp holds the target at either end.
    movePercent = engine::math::clamp01(movePercent + (state ? moveSpeedA * dt : -moveSpeedD * dt));
    if (engine::SceneObject* moved = target.get())
        moved->transform().setPosition(targetD + (targetA - targetD) * movePercent);
}

}  // namespace game
