#pragma once
// The magnet pickup: switches the character's Magnet on for timeUse seconds.
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/ContactReceiver.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class MagnetItem : public engine::Component, public engine::ContactReceiver {
public:
    float timeUse = 10;
    engine::Ref<engine::SceneObject> Effect;
    engine::AudioClipRef sound;
    float soundVolume = 0.5f;

    void OnTriggerEnter2D(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game
