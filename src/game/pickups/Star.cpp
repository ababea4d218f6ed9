/*
 * Moves its object toward the player's current position every frame while enabled, and stays still
 * when there is no level or player.
 */
#include "game/pickups/Star.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/Player.hpp"

namespace game {

DUSK_COMPONENT(Star);

void Star::Describe(engine::TypeBuilder& b) { b.field("speed", &Star::speed); }

void Star::Update() {
    const GameManager* level = GameManager::Instance.get();
    const Player* player = level ? level->Player() : nullptr;
    if (!player) return;
    engine::Transform& t = transform();
    // Scaling by deltaTime makes the pull independent of frame rate: speed 2 over 0.02 seconds
    // moves 0.04 units.
    t.setPosition(engine::math::moveTowards(t.position(), player->transform().position(), speed * engine().time.deltaTime));
}

}  // namespace game
