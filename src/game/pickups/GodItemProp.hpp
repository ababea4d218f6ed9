#pragma once
// The god-power pickup: starts the protective power at once, or adds to the stored powers.
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/physics/ContactReceiver.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class GodItemProp : public engine::Component, public engine::ContactReceiver {
public:
    bool useImmediately = true;
    int numberAddIfNoUseImmediately = 3;
    engine::AudioClipRef sound;
    bool isWorked = false;

    void OnTriggerEnter2D(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game
