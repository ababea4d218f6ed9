/*
 * Breaks a treasure once and releases its drop. BoxHit goes through DestroyAndGivePlayerProp into
 * TakeDamage, which does the work, and isWorked lets only the first hit through.
 */
#include "game/world/BrokenTreasure.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/common/CloneStock.hpp"
#include "game/enemies/EnemySpawnItem.hpp"
#include "game/player/Player.hpp"
#include "game/world/WorldLinks.hpp"

namespace game {

DUSK_COMPONENT(BrokenTreasure);

// What it clones in play is made with the level.
void BrokenTreasure::Reserve() {
    CloneStock::of(engine()).want(destroyFX, 1);
}

void BrokenTreasure::Describe(engine::TypeBuilder& b) {
    b.field("blockTyle", &BrokenTreasure::blockTyle)
        .field("changeSprite", &BrokenTreasure::changeSprite)
        .field("destroyFX", &BrokenTreasure::destroyFX)
        .field("volume", &BrokenTreasure::volume)
        .field("sound", &BrokenTreasure::sound)
        .op("BoxHit", &BrokenTreasure::BoxHit)
        .op("DestroyAndGivePlayerProp", &BrokenTreasure::DestroyAndGivePlayerProp);
}

void BrokenTreasure::TakeDamage(int, engine::Vec2, engine::SceneObject*, engine::Vec3) {
    // The damage amount is not looked at: even the 0 from DestroyAndGivePlayerProp breaks the
    // treasure.
    if (isWorked) return;
    isWorked = true;
    if (auto* drop = GetComponent<EnemySpawnItem>()) drop->SpawnItem();
    if (auto* collider = GetComponent<engine::Collider>()) collider->setEnabled(false);
    SoundManager::PlaySfx(sound, volume);
    // Rocky and ChangeSprite are both 1, so a treasure set to either one takes this branch and
    // stays in the level, with its collider already off.
    if (blockTyle == BlockTyle::ChangeSprite) {
        if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->sprite = changeSprite;
        return;
    }
    // Reached by Destroyable only.
    WorldLinks::placeClone(destroyFX, transform().position());
    engine().Destroy(&sceneObject());
}

void BrokenTreasure::DestroyAndGivePlayerProp() {
    Player* player = WorldLinks::levelPlayer();
    TakeDamage(0, {}, player ? &player->sceneObject() : nullptr, {});
}

void BrokenTreasure::BoxHit() {
    DestroyAndGivePlayerProp();
    // Runs on every bump, also when isWorked has already turned the hit itself into nothing.
    if (Player* player = WorldLinks::levelPlayer()) player->velocity.y = 0;
}

}  // namespace game
