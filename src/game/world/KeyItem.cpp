/*
 * Turns the character's touch into a key held by the level, with an effect and a sound, and
 * removes the object.
 */
#include "game/world/KeyItem.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Collider.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/common/CloneStock.hpp"
#include "game/common/WarnOnce.hpp"
#include "game/core/GameManager.hpp"
#include "game/world/WorldLinks.hpp"

namespace game {

DUSK_COMPONENT(KeyItem);

// What it clones in play is made with the level.
void KeyItem::Reserve() {
    CloneStock::of(engine()).want(effect, 1);
}

void KeyItem::Describe(engine::TypeBuilder& b) { b.field("sound", &KeyItem::sound).field("effect", &KeyItem::effect); }

void KeyItem::OnTriggerEnter2D(engine::Collider& other) {
    // Contacts that arrive after the pickup has destroyed the key end here, so it counts once.
    if (destroyed() || !WorldLinks::playerOf(other)) return;
    GameManager* level = need(GameManager::Instance, "GameManager");
    // Nothing has been spent yet, so without a level the key stays where it is.
    if (!level) return;
    WorldLinks::placeClone(effect, transform().position());
    SoundManager::PlaySfx(sound);
    level->isHasKey(true);
    engine().Destroy(&sceneObject());
}

}  // namespace game
