#pragma once
// The trigger under a hanging monster: every entry of the character lets the monster's body fall
// (a monster already gone is skipped).
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/Body.hpp"
#include "engine/physics/ContactReceiver.hpp"

namespace engine {
class TypeBuilder;
}  // namespace engine

namespace game {

class DetectMonsterFalling : public engine::Component, public engine::ContactReceiver {
public:
    engine::Ref<engine::Body> monsterIV;
    engine::AudioClipRef soundShowUp;

    void OnTriggerEnter2D(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game
