#pragma once
// The speed pickup: the character runs mulSpeed times faster for `time` seconds.
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/ContactReceiver.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class SpeedItem : public engine::Component, public engine::ContactReceiver {
public:
    float mulSpeed = 1.5f;
    float time = 10;
    engine::Ref<engine::SceneObject> Effect;
    engine::AudioClipRef sound;
    bool allowShadowEffect = true;
    float soundVolume = 0.5f;

    void OnTriggerEnter2D(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game
