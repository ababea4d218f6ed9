#pragma once
// The bomber: once armed it watches a circle for the player; then it stands, blinks and, after its
// fuse, blows up with a mine's blast and drops its items.
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/LayerMask.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class AudioSource;
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class Enemy;

class EnemyBomberAttack : public engine::Component {
public:
    engine::LayerMask targetPlayer;
    engine::Ref<engine::SceneObject> checkPoint;
    float checkRadius = 2;
    engine::Ref<engine::SceneObject> enemyBomb;
    int damageMax = 100;
    float damageRadius = 5;
    bool allowCheckTarget = false;
    float delayBlowUp = 1;
    engine::AudioClipRef soundActiveBomb;
    bool isBlowingUp = false;
    bool isBlewUp = false;
    engine::Ref<Enemy> ownerEnemy;

    void Reserve() override;
    void Awake() override;
    void Update() override;
    // Arms the trigger circle.
    void Attack() { allowCheckTarget = true; }
    // Once: the blast and the drops.
    void BlowUp();
    static void Describe(engine::TypeBuilder& b);

private:
    engine::Routine BlowUpCo();
    bool inFuse_ = false;
    engine::Ref<engine::AudioSource> fuse_;  // made with the bomber, played when it arms
};

}  // namespace game
