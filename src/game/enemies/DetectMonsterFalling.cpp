/*
 * Plays the show-up sound and makes the linked body Dynamic when a collider tagged Player enters.
 * No flag remembers the first entry, so a later one plays the sound again while the body exists.
 */
#include "game/enemies/DetectMonsterFalling.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Collider.hpp"
#include "game/audio/SoundManager.hpp"

namespace game {

DUSK_COMPONENT(DetectMonsterFalling);

void DetectMonsterFalling::Describe(engine::TypeBuilder& b) {
    b.field("monsterIV", &DetectMonsterFalling::monsterIV).field("soundShowUp", &DetectMonsterFalling::soundShowUp);
}

void DetectMonsterFalling::OnTriggerEnter2D(engine::Collider& other) {
    if (!other.sceneObject().CompareTag("Player")) return;
    engine::Body* body = monsterIV.get();
    if (!body) return;  // killed and removed
    SoundManager::PlaySfx(soundShowUp);
    body->bodyType = engine::BodyType::Dynamic;
}

}  // namespace game
