#pragma once
// The trigger area at the level's end: the character entering it completes the level, once.
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/physics/ContactReceiver.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class GameFinishFlag : public engine::Component, public engine::ContactReceiver {
public:
    engine::AudioClipRef sound;

    void OnTriggerEnter2D(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game
