#pragma once
// A trigger area that switches the level music the first time the player enters it.
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/physics/ContactReceiver.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class ChangeGameMusic : public engine::Component, public engine::ContactReceiver {
public:
    engine::AudioClipRef gameMusic;
    bool isWorked = false;

    void OnTriggerEnter2D(engine::Collider& other) override;
    // The player arrived: the music changes, once.
    void PlayerEntered();
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game
