/*
 * A trigger contact is passed on only when the other object carries a Player, and isWorked then
 * lets a single music change through.
 */
#include "game/audio/ChangeGameMusic.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Collider.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/player/Player.hpp"

namespace game {

DUSK_COMPONENT(ChangeGameMusic);

void ChangeGameMusic::Describe(engine::TypeBuilder& b) {
    b.field("gameMusic", &ChangeGameMusic::gameMusic).field("isWorked", &ChangeGameMusic::isWorked);
}

void ChangeGameMusic::OnTriggerEnter2D(engine::Collider& other) {
    if (other.sceneObject().GetComponent<Player>()) PlayerEntered();
}

void ChangeGameMusic::PlayerEntered() {
    // isWorked is also a described field, so an area loaded with it already true leaves the music
    // alone.
    if (isWorked) return;
    SoundManager::PlayMusic(gameMusic, true);
    isWorked = true;
}

}  // namespace game
