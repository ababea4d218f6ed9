/*
 * Passes its own position to the linked teleport when the character enters, provided the level's
 * player is currently playing.
 */
#include "game/world/TeleportPoint.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Collider.hpp"
#include "game/player/Player.hpp"
#include "game/world/Teleport.hpp"
#include "game/world/WorldLinks.hpp"

namespace game {

DUSK_COMPONENT(TeleportPoint);

void TeleportPoint::Describe(engine::TypeBuilder& b) { b.field("Teleport", &TeleportPoint::Teleport); }

void TeleportPoint::OnTriggerEnter2D(engine::Collider& other) {
    const Player* player = WorldLinks::levelPlayer();
    if (!player || !player->isPlaying || !WorldLinks::playerOf(other)) return;
    // The member Teleport hides the class of the same name here, so the type needs its game::
    // prefix.
    if (game::Teleport* teleport = Teleport.get()) teleport->TeleportPlayer(transform().position());
}

}  // namespace game
