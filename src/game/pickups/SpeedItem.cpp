/*
 * Passes a timed speed boost to the level's player when the character touches the pickup, with a
 * sound and an optional effect, and then removes itself.
 */
#include "game/pickups/SpeedItem.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Collider.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/Player.hpp"

namespace game {

DUSK_COMPONENT(SpeedItem);

void SpeedItem::Describe(engine::TypeBuilder& b) {
    b.field("mulSpeed", &SpeedItem::mulSpeed)
        .field("time", &SpeedItem::time)
        .field("Effect", &SpeedItem::Effect)
        .field("sound", &SpeedItem::sound)
        .field("allowShadowEffect", &SpeedItem::allowShadowEffect)
        .field("soundVolume", &SpeedItem::soundVolume);
}

void SpeedItem::OnTriggerEnter2D(engine::Collider& other) {
    // Two colliders of the character entering in one step still count once.
    if (sceneObject().destroyed() || !other.sceneObject().GetComponentInParent<Player>()) return;
    SoundManager::PlaySfx(sound, soundVolume);
    const GameManager* level = GameManager::Instance.get();
    // The touching collider only triggers the pickup; the boost goes to the player that
    // GameManager holds. With mulSpeed 1.5 and time 10 it asks for one and a half times the speed
    // for 10 seconds.
    if (Player* player = level ? level->Player() : nullptr) player->SpeedBoost(mulSpeed, time, allowShadowEffect);
    if (const engine::SceneObject* fx = Effect.get())
        engine().Instantiate(*fx, transform().position(), transform().rotation());
    // Comes last because the effect above still needs this object's position and rotation.
    engine().Destroy(&sceneObject());
}

}  // namespace game
