// Trigger areas the character walks into while it plays.
#include "engine/core/SceneObject.hpp"
#include "engine/physics/Collider.hpp"
#include "game/common/WarnOnce.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/Player.hpp"
#include "game/world/TriggerEvent.hpp"

namespace game {

void Player::OnTriggerEnter2D(engine::Collider& other) {
    if (!isPlaying) return;
    const engine::SceneObject& area = other.sceneObject();
    if (auto* event = area.GetComponent<TriggerEvent>()) event->OnContactPlayer();
    if (area.CompareTag("Checkpoint")) {
        if (auto* level = need(GameManager::Instance, "GameManager")) level->PlaceCheckPoint(area.transform().position().xy());
    }
    if (area.CompareTag("DeadZone")) {
        if (auto* level = need(GameManager::Instance, "GameManager")) level->GameOver(false);
    }
}

}  // namespace game
