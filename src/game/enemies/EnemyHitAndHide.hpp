#pragma once
// The pop-up thrower: hidden (and unhittable) until the character is in front of it, it shows up,
// turns to the character, throws one projectile at the release frame of its throw animation
// (AnimThrow) and hides again for a random pause. It faces by a half turn about the vertical axis.
#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "game/core/ICanTakeDamage.hpp"
#include "game/enemies/EnemyTypes.hpp"

namespace engine {
class Collider;
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class CheckTargetHelper;
class Controller2D;
class HealthBarEnemyNew;

class EnemyHitAndHide : public engine::Component, public ICanTakeDamage {
public:
    using Template = engine::Ref<engine::SceneObject>;
    using Clip = engine::AudioClipRef;

    DIEBEHAVIOR dieBehavior = DIEBEHAVIOR::NORMAL;
    float showRandomMin = 1;
    float showRandomMax = 2;
    Template projectile;
    engine::Ref<engine::SceneObject> throwPoint;
    Template DestroyEffect;
    float health = 50;
    float currentHealth = 0;
    engine::Vec2 healthBarOffset{0, 1.5f};
    engine::Ref<HealthBarEnemyNew> healthBar;
    Clip soundHit;
    Clip soundDead;
    Clip soundThrow;
    engine::Ref<CheckTargetHelper> checkTargetHelper;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Collider> col;
    bool isAttacking = false;
    engine::Vec3 velocity;
    engine::Ref<Controller2D> controller;
    bool isDetectPlayer = false;
    bool isDead = false;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void TakeDamage(int damage, engine::Vec2 force, engine::SceneObject* instigator, engine::Vec3 hitPoint) override;
    // Animation event at the release.
    void AnimThrow();
    // Scheduled "DestroyObject".
    void DestroyObject();
    void Reserve() override;
    static void Describe(engine::TypeBuilder& b);

protected:
    engine::Routine AttacktingCo();

private:
    void show(bool shown);
    bool started_ = false;
};

}  // namespace game
