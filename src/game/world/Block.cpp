/*
 * Makes a block that reacts to hits by giving a random treasure, hurting enemies around its spawn
 * point and counting down to its end. BoxHit and TakeDamage lead to the same routine, HitCo,
 * guarded by isWaitNextHit and currentHitLeft. On the last hit a Rocky block stays with a static
 * picture, while other kinds are destroyed.
 */
#include "game/world/Block.hpp"

#include <algorithm>

#include "engine/content/ProjectSettings.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/ScratchList.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/common/CloneStock.hpp"
#include "game/world/WorldLinks.hpp"

namespace game {

DUSK_COMPONENT(Block);

// What it clones in play is made with the level.
void Block::Reserve() {
    CloneStock& stock = CloneStock::of(engine());
    // One effect is enough, since a block is destroyed at most once.
    stock.want(DestroyEffect, 1);
    // Each hit may give any of the treasures.
    for (const auto& treasure : Treasure) stock.want(treasure, maxHit);
}

void Block::Describe(engine::TypeBuilder& b) {
    b.field("blockTyle", &Block::blockTyle)
        .field("maxHit", &Block::maxHit)
        .field("pushEnemyUp", &Block::pushEnemyUp)
        .field("sizeDetectEnemies", &Block::sizeDetectEnemies)
        .field("Treasure", &Block::Treasure)
        .field("spawnPoint", &Block::spawnPoint)
        .field("DestroyEffect", &Block::DestroyEffect)
        .field("imageBlockStatic", &Block::imageBlockStatic)
        .field("soundDestroy", &Block::soundDestroy)
        .field("soundDestroyVolume", &Block::soundDestroyVolume)
        .field("soundSpawn", &Block::soundSpawn)
        .field("soundSpawnVolume", &Block::soundSpawnVolume)
        .op("BoxHit", &Block::BoxHit);
}

void Block::Awake() {
    // Even a maxHit of 0 or less leaves one hit, because BoxHit ignores a block with none left.
    currentHitLeft = std::max(maxHit, 1);
    anim = GetComponent<engine::Animator>();
    spriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (spriteRenderer) oldSprite = spriteRenderer->sprite;
}

void Block::BoxHit() {
    // Several head rays in one frame are one hit: the first one sets isWaitNextHit at once.
    if (isWaitNextHit || currentHitLeft <= 0) return;
    StartRoutine(HitCo());
}

// Damage of any amount, from any source, counts as one ordinary hit.
void Block::TakeDamage(int, engine::Vec2, engine::SceneObject*, engine::Vec3) { BoxHit(); }

engine::Routine Block::HitCo() {
    isWaitNextHit = true;
    // Without a spawn point the block's own position serves both the treasure and the enemy
    // search.
    const engine::Vec3 at = (spawnPoint ? spawnPoint->transform() : transform()).position();

    bool gaveTreasure = false;
    if (!Treasure.empty()) {
        const engine::Ref<engine::SceneObject>& pick = Treasure[engine().random.range(0, static_cast<int>(Treasure.size()))];
        // Only a clone really obtained counts as a treasure; otherwise the destroy sound may still
        // play below.
        if (CloneStock::of(engine()).take(pick, at, engine::Quat::identity())) {
            SoundManager::PlaySfx(soundSpawn, soundSpawnVolume);
            gaveTreasure = true;
        }
    }

    {
        // The braces release the scratch list before the co_await below, so it is not held across
        // a frame.
        engine::ScratchList<engine::OverlapHit> enemies;
        engine::PhysicsWorld::of(engine()).overlapCircleAll(at.xy(), sizeDetectEnemies,
                                                            engine::ProjectSettings::active().mask({"Enemies"}), {}, *enemies);
        for (const engine::OverlapHit& hit : *enemies) {
            engine::Collider* collider = hit.collider.get();
            // Passes over blocks found by the search, this one included, so that a hit does not
            // spread from block to block.
            if (!collider || collider->sceneObject().GetComponent<Block>()) continue;
            WorldLinks::hurt(collider->sceneObject(), 10000, {0, pushEnemyUp}, &sceneObject());
        }
    }

    if (engine::Animator* animator = anim.get()) animator->SetTrigger("hit");
    currentHitLeft -= 1;
    // With maxHit 3, the first two hits leave 2 and then 1, and the block accepts another hit from
    // the next frame. The third leaves 0 and goes on to the ending below.
    if (currentHitLeft > 0) {
        co_await engine::NextFrame{};
        isWaitNextHit = false;
        co_return;
    }
    // Returns with isWaitNextHit still set and no hits left, so the block remains in the level but
    // no longer reacts.
    if (blockTyle == BlockTyle::Rocky) {
        if (engine::SpriteRenderer* sprite = spriteRenderer.get()) sprite->sprite = imageBlockStatic;
        co_return;
    }
    // A treasure given on this last hit has already played its own sound, which takes the place of
    // the destroy sound.
    if (!gaveTreasure) SoundManager::PlaySfx(soundDestroy, soundDestroyVolume);
    WorldLinks::placeClone(DestroyEffect, transform().position());
    // Comes last, after the effect has been placed at the block's position.
    engine().Destroy(&sceneObject());
}

}  // namespace game
