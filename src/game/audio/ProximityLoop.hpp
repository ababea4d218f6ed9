#pragma once
// A looping sound on a source of its own that is heard only while the player is near: the shared
// start-up and volume rule of PlaySoundWhenObjMovingHelper and PlaySoundWhenPlayerInRange. The loop
// follows the effect channel's volume, so the sound switch silences it too.
#include <optional>

#include "engine/audio/AudioClipRef.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class ProximityLoop : public engine::Component {
public:
    float volume = 0.6f;
    engine::AudioClipRef movingSound;
    float playDistancePlayer = 6;
    // Added to this object before the first frame.
    engine::Ref<engine::AudioSource> soundScr;

    static void Describe(engine::TypeBuilder& b);

protected:
    ProximityLoop() = default;
    ProximityLoop(const ProximityLoop&) = default;

    // Starts the loop silent and schedules `check` every 0.1 s from the next frame.
    void startLoop(const char* check);
    // The loop's volume for this check.
    void hear(bool audible);
    // Where the level's character is, if there is one.
    static std::optional<engine::Vec3> playerPosition();
};

}  // namespace game
