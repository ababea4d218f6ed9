/*
 * Turns a touch by the character into a timed run of the shared Magnet, with a sound and an
 * optional effect, and then removes itself.
 */
#include "game/pickups/MagnetItem.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Collider.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/pickups/Magnet.hpp"
#include "game/player/Player.hpp"

namespace game {

DUSK_COMPONENT(MagnetItem);

void MagnetItem::Describe(engine::TypeBuilder& b) {
    b.field("timeUse", &MagnetItem::timeUse)
        .field("Effect", &MagnetItem::Effect)
        .field("sound", &MagnetItem::sound)
        .field("soundVolume", &MagnetItem::soundVolume);
}

void MagnetItem::OnTriggerEnter2D(engine::Collider& other) {
    // Two colliders of the character entering in one step still count once.
    if (sceneObject().destroyed() || !other.sceneObject().GetComponentInParent<Player>()) return;
    SoundManager::PlaySfx(sound, soundVolume);
    // The effect is a separate copy at the pickup's place, so it does not go away with the pickup.
    if (const engine::SceneObject* fx = Effect.get())
        engine().Instantiate(*fx, transform().position(), transform().rotation());
    // Instance is set in Magnet's Awake; picking up a second item restarts the full timeUse.
    if (Magnet* magnet = Magnet::Instance.get()) magnet->ActiveMagnet(timeUse);
    engine().Destroy(&sceneObject());
}

}  // namespace game
