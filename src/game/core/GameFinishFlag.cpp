/*
 * Turns a player's contact into a finished level by asking GameManager, then reads the state back
 * before playing the flag's own animation and sound.
 */
#include "game/core/GameFinishFlag.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Collider.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/common/WarnOnce.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/Player.hpp"

namespace game {

DUSK_COMPONENT(GameFinishFlag);

void GameFinishFlag::Describe(engine::TypeBuilder& b) { b.field("sound", &GameFinishFlag::sound); }

void GameFinishFlag::OnTriggerEnter2D(engine::Collider& other) {
    // Player must sit on the same scene object as the collider; other contacts leave the trigger
    // armed.
    if (!other.sceneObject().GetComponent<Player>()) return;
    GameManager* game = need(GameManager::Instance, "GameManager");
    if (!game || game->State() == GameState::Finish) return;
    // GameFinish does nothing when the level is already Dead, so the call alone does not prove
    // success and the state is read again below.
    game->GameFinish(0);
    if (game->State() != GameState::Finish) return;  // a game over stands
    if (auto* anim = GetComponent<engine::Animator>()) anim->SetBool("finish", true);
    SoundManager::PlaySfx(sound, 0.5f);
    // Fires once.
    engine().Destroy(this);
}

}  // namespace game
