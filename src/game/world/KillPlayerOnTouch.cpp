#include "game/world/KillPlayerOnTouch.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Collider.hpp"
#include "game/common/WarnOnce.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/ICanTakeDamage.hpp"
#include "game/player/Player.hpp"
#include "game/world/WorldLinks.hpp"

namespace game {

DUSK_COMPONENT(KillPlayerOnTouch);

void KillPlayerOnTouch::Describe(engine::TypeBuilder& b) {
    b.field("killEnemies", &KillPlayerOnTouch::killEnemies).field("killAnything", &KillPlayerOnTouch::killAnything);
}

void KillPlayerOnTouch::OnTriggerEnter2D(engine::Collider& other) {
    // The character is handled the same with or without killAnything: deactivating it would leave
    // the level running without anyone to play it.
    if (Player* player = WorldLinks::playerOf(other)) {
        if (!player->isPlaying || WorldLinks::godPassesObstacles(*player)) return;
        if (GameManager* level = need(GameManager::Instance, "GameManager")) level->GameOver(false);
        return;
    }
    engine::SceneObject& victim = other.sceneObject();
    if (killAnything || (killEnemies && victim.GetComponent<ICanTakeDamage>())) victim.SetActive(false);
}

}  // namespace game
