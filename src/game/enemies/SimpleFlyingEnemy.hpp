#pragma once
// The flier: sweeps a rectangle around where it starts, easing into each turning height, and stings
// a character that stays inside it (never in god mode or while hiding). It faces by a half turn about
// the vertical axis and starts moving left and down.
#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/ContactReceiver.hpp"
#include "game/core/ICanTakeDamage.hpp"
#include "game/core/IListener.hpp"
#include "game/enemies/EnemyTypes.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class Controller2D;
class HealthBarEnemyNew;

class SimpleFlyingEnemy : public engine::Component,
                          public ICanTakeDamage,
                          public IListener,
                          public engine::ContactReceiver {
public:
    using Template = engine::Ref<engine::SceneObject>;
    using Clip = engine::AudioClipRef;

    DIEBEHAVIOR dieBehavior = DIEBEHAVIOR::NORMAL;
    float minX = 3;
    float maxX = 3;
    float minY = 3;
    float maxY = 3;
    float speedX = 5;
    float speedY = 3;
    bool isMovingRight = false;
    bool isMovingTop = false;
    int health = 100;
    int currentHealth = 0;
    engine::Vec2 healthBarOffset{0, 1.5f};
    Template DestroyEffect;
    float targetR = 0;
    float targetL = 0;
    float targetT = 0;
    float targetB = 0;
    Clip soundHit;
    Clip soundDead;
    engine::Ref<HealthBarEnemyNew> healthBar;
    engine::Vec3 velocity;
    engine::Ref<Controller2D> controller;
    bool isPlaying = true;
    bool isDead = false;
    int makeDamage = 30;
    float rateDamage = 0.2f;
    float nextDamage = 0;
    bool isStop = false;

    void Start() override;
    void Update() override;
    void OnTriggerStay2D(engine::Collider& other) override;
    void TakeDamage(int damage, engine::Vec2 force, engine::SceneObject* instigator, engine::Vec3 hitPoint) override;
    void IPlay() override {}
    void ISuccess() override {}
    void IPause() override {}
    void IUnPause() override {}
    void IGameOver() override {}
    void IOnRespawn() override {}
    void IOnStopMovingOn() override;
    void IOnStopMovingOff() override;
    // Scheduled "DestroyObject".
    void DestroyObject();
    static void Describe(engine::TypeBuilder& b);

private:
    engine::Ref<engine::Animator> animator_;
};

}  // namespace game
