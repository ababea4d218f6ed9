#pragma once
// A block the character bumps from below (or hits): each hit may drop a treasure and kills enemies
// standing on it; after its last hit it breaks, or, Rocky, stays as a spent block.
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/SpriteRef.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/ICanTakeDamage.hpp"
#include "game/world/BlockTyle.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class Block : public engine::Component, public ICanTakeDamage {
public:
    BlockTyle blockTyle = BlockTyle::Destroyable;
    int maxHit = 1;
    int currentHitLeft = 0;
    float pushEnemyUp = 7;
    float sizeDetectEnemies = 0.25f;
    std::vector<engine::Ref<engine::SceneObject>> Treasure;
    engine::Ref<engine::SceneObject> spawnPoint;
    engine::Ref<engine::SceneObject> DestroyEffect;
    engine::SpriteRef imageBlockStatic;
    engine::AudioClipRef soundDestroy;
    float soundDestroyVolume = 0.5f;
    engine::AudioClipRef soundSpawn;
    float soundSpawnVolume = 0.5f;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::SpriteRef oldSprite;
    bool isWaitNextHit = false;

    void Awake() override;
    void Reserve() override;
    static void Describe(engine::TypeBuilder& b);

    // The character's head bumped it (the "BoxHit" message); a hit from a weapon does the same.
    void BoxHit();
    void TakeDamage(int damage, engine::Vec2 force, engine::SceneObject* instigator, engine::Vec3 hitPoint) override;

private:
    engine::Routine HitCo();
};

}  // namespace game
