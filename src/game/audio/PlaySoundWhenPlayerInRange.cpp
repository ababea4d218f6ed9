/*
 * Start hands the name of CheckingPlayer to the inherited loop, and each check sets the volume
 * from the player's current distance.
 */
#include "game/audio/PlaySoundWhenPlayerInRange.hpp"

#include "engine/core/TypeBuilder.hpp"

namespace game {

DUSK_COMPONENT(PlaySoundWhenPlayerInRange);

void PlaySoundWhenPlayerInRange::Describe(engine::TypeBuilder& b) {
    ProximityLoop::Describe(b);
    b.op("CheckingPlayer", &PlaySoundWhenPlayerInRange::CheckingPlayer);
}

void PlaySoundWhenPlayerInRange::Start() { startLoop("CheckingPlayer"); }

void PlaySoundWhenPlayerInRange::CheckingPlayer() {
    hear(Audible(transform().position(), playerPosition(), playDistancePlayer));
}

bool PlaySoundWhenPlayerInRange::Audible(engine::Vec3 position, std::optional<engine::Vec3> player, float playDistance) {
    // Depth counts: 5 units across and 4 deep is about 6.4, outside the default range of 6. No
    // player means silence.
    return player && engine::Vec3::distance(*player, position) < playDistance;
}

}  // namespace game
