#pragma once
// A spring: whatever stands on it is thrown up at `pushUp`, keeping its horizontal speed; the
// character also gets its air jumps back.
#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/player/IStandOnEvent.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class Spring : public engine::Component, public IStandOnEvent {
public:
    float pushUp = 0;
    engine::AudioClipRef soundEffect;
    float soundEffectVolume = 0.5f;
    engine::Ref<engine::Animator> anim;

    void Awake() override;
    static void Describe(engine::TypeBuilder& b);
    void StandOnEvent(engine::SceneObject& instigator) override;
};

}  // namespace game
