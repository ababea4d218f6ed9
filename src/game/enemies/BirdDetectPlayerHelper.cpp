/*
 * Sets isChasing on the linked bird when an object with a Player component enters, provided the
 * bird still exists, lives and may chase; nothing here clears the flag, so later entries change
 * nothing.
 */
#include "game/enemies/BirdDetectPlayerHelper.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Collider.hpp"
#include "game/enemies/BirdAI.hpp"
#include "game/player/Player.hpp"

namespace game {

DUSK_COMPONENT(BirdDetectPlayerHelper);

void BirdDetectPlayerHelper::Describe(engine::TypeBuilder& b) { b.field("bird", &BirdDetectPlayerHelper::bird); }

void BirdDetectPlayerHelper::OnTriggerEnter2D(engine::Collider& other) {
    BirdAI* target = bird.get();
    if (!target || target->isDead || !target->chasePlayer || !other.sceneObject().GetComponent<Player>()) return;
    target->isChasing = true;
}

}  // namespace game
