#pragma once
// A fish resting in the water: its detector makes it turn and leap once along Attackdirection (a
// single force in its own axes, then gravity). The first damage kills it: points and drops once, its
// colliders off; it stays in the scene.
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/Body.hpp"
#include "game/core/ICanTakeDamage.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class MonsterFish : public engine::Component, public ICanTakeDamage {
public:
    engine::Vec2 Attackdirection;
    float AttackForce = 750;
    float delayAttack = 0.35f;
    engine::AudioClipRef soundAttack;
    engine::AudioClipRef soundDead;
    engine::Ref<engine::SceneObject> deadFx;
    int scoreRewarded = 200;
    engine::Vec3 oldPosition;
    float rotation = 0;
    engine::Ref<engine::Body> rig;

    void Start() override;
    // Called by its MonsterFishDetect.
    void Attack();
    void TakeDamage(int damage, engine::Vec2 force, engine::SceneObject* instigator, engine::Vec3 hitPoint) override;
    void Dead();
    bool isDead() const { return dead_; }
    void Reserve() override;
    static void Describe(engine::TypeBuilder& b);

private:
    engine::Routine WaitAndAttack(float time);
    bool dead_ = false;
};

}  // namespace game
