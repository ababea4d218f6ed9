/*
 * Copies the name of the player's layer into the sorting layer of renderers and emitters gathered
 * once in Start. Children added after Start are therefore not followed, and gathered ones that
 * have since gone are skipped.
 */
#include "game/common/SetLayerFollowPlayer.hpp"

#include "engine/content/ProjectSettings.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/Player.hpp"

namespace game {

DUSK_COMPONENT(SetLayerFollowPlayer);

void SetLayerFollowPlayer::Start() {
    for (engine::SpriteRenderer* s : sceneObject().GetComponentsInChildren<engine::SpriteRenderer>(true)) sprites.emplace_back(s);
    for (engine::ParticleEmitter* p : sceneObject().GetComponentsInChildren<engine::ParticleEmitter>(true)) particles.emplace_back(p);
}

void SetLayerFollowPlayer::Update() {
    const GameManager* game = GameManager::Instance.get();
    const Player* player = game ? game->Player() : nullptr;
    // Without a game manager or a player, the sorting layers stay as last set.
    if (!player) return;
    // The layer is read anew each frame, so a player who changes layer takes the effect along.
    const std::string& layer = engine::ProjectSettings::active().layerName(player->sceneObject().layer);
    for (const auto& s : sprites)
        if (engine::SpriteRenderer* r = s.get()) r->sortingLayer.name = layer;
    for (const auto& p : particles)
        if (engine::ParticleEmitter* e = p.get()) e->sortingLayer.name = layer;
}

}  // namespace game
