// Trigger areas the character walks into while it plays, and the pickups it touches.
#include "engine/core/SceneObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "game/common/WarnOnce.hpp"
#include "game/core/GameManager.hpp"
#include "game/pickups/ItemType.hpp"
#include "game/pickups/ScrollItem.hpp"
#include "game/player/Player.hpp"
#include "game/world/TriggerEvent.hpp"

namespace game {

// The checks are independent, so one area can, for example, fire its event and also be a dead
// zone.
void Player::OnTriggerEnter2D(engine::Collider& other) {
    if (!isPlaying) return;
    engine::SceneObject& area = other.sceneObject();
    if (auto* event = area.GetComponent<TriggerEvent>()) event->OnContactPlayer();
    if (auto* scroll = area.GetComponent<ScrollItem>()) scroll->Collect();
    if (area.CompareTag("Checkpoint")) {
        // The checkpoint is the area's own position, not the spot where the character touched it.
        if (auto* level = need(GameManager::Instance, "GameManager")) level->PlaceCheckPoint(area.transform().position().xy());
    }
    if (area.CompareTag("DeadZone")) {
        // This bypasses TakeDamage, so neither god mode, blinking nor a dash protects the
        // character here.
        if (auto* level = need(GameManager::Instance, "GameManager")) level->GameOver(false);
    }
}

// Testing on stay and not on enter means an item already overlapped when control begins is still
// collected.
void Player::OnTriggerStay2D(engine::Collider& other) {
    if (!isPlaying) return;
    if (auto* item = other.sceneObject().GetComponent<ItemType>()) item->Collect();
}

void Player::OnCollisionStay2D(const engine::Collision& collision) {
    if (!isPlaying) return;
    // The reference can be empty, in which case nothing is collected.
    engine::Collider* other = collision.collider.get();
    if (auto* item = other ? other->sceneObject().GetComponent<ItemType>() : nullptr) item->Collect();
}

}  // namespace game
