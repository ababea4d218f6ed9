#pragma once
// A pressure plate: pressed by what stands on it, it messages its target ("On") and may slide a
// target object; the character keeps it pressed only while it stays on the ground, anything else
// presses it for good.
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "game/player/IStandOnEvent.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class PressureSwitchEvent : public engine::Component, public IStandOnEvent {
public:
    bool moveTarget = false;
    engine::Ref<engine::SceneObject> target;
    engine::Vec2 localActive;
    engine::Vec2 localDisactive{1, 1};
    engine::Vec3 targetA, targetD;
    float moveSpeedA = 1;
    float moveSpeedD = 3;
    float movePercent = 0;
    engine::Ref<engine::SceneObject> targetObject;
    std::string eventOnMessage = "On";
    std::string eventOffMessage = "Off";
    engine::AudioClipRef soundOn, soundOff;
    engine::Ref<engine::Animator> anim;
    bool state = false;

    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder& b);
    void StandOnEvent(engine::SceneObject& instigator) override;

private:
    engine::Routine PressCo(bool isPlayer);
    void Announce(bool on);
};

}  // namespace game
