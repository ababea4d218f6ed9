#pragma once
// A key lying in the level: the character picks it up by touching it; the level controller keeps
// it until a locked gate uses it.
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/ContactReceiver.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class KeyItem : public engine::Component, public engine::ContactReceiver {
public:
    engine::AudioClipRef sound;
    engine::Ref<engine::SceneObject> effect;  // optional

    void Reserve() override;
    static void Describe(engine::TypeBuilder& b);
    void OnTriggerEnter2D(engine::Collider& other) override;
};

}  // namespace game
