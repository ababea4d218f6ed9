/*
 * startLoop gives the object its own source, which keeps playing from then on, and the derived
 * class's named check calls hear to make it audible or silent. The sound is never stopped or
 * restarted between checks, so it comes back at whatever point it has reached.
 */
#include "game/audio/ProximityLoop.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/common/WarnOnce.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/Player.hpp"

namespace game {

void ProximityLoop::Describe(engine::TypeBuilder& b) {
    b.field("volume", &ProximityLoop::volume)
        .field("movingSound", &ProximityLoop::movingSound)
        .field("playDistancePlayer", &ProximityLoop::playDistancePlayer);
}

void ProximityLoop::startLoop(const char* check) {
    auto* source = sceneObject().AddComponent<engine::AudioSource>();
    source->clip = movingSound;
    // Looping is read when the clip starts, so it is set first.
    source->loop = true;
    // Silent until the first check has decided, so a distant object is not heard at start.
    source->volume = 0;
    source->Play();
    soundScr = source;
    InvokeRepeating(check, 0, 0.1f);
}

void ProximityLoop::hear(bool audible) {
    // SoundVolume is read again at each check, so a flipped sound switch takes effect at the next
    // one. A volume of 0.6 with effects at 1 gives 0.6.
    if (auto* source = soundScr.get()) source->volume = audible ? volume * SoundManager::SoundVolume() : 0.0f;
}

std::optional<engine::Vec3> ProximityLoop::playerPosition() {
    GameManager* level = need(GameManager::Instance, "GameManager");
    const Player* player = level ? level->Player() : nullptr;
    if (!player) return std::nullopt;
    return player->transform().position();
}

}  // namespace game
