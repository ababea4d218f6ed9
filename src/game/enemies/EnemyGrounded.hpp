/*
 * Holds the settings and the run state of a ground enemy in one class, so that frame updates,
 * timed routines and animation events can work on the same fields. Start launches StartCo, which
 * turns the settings into working values such as limitLeft and currentHealth. From then on Update
 * writes decisions, LateUpdate reads them, and TakeDamage can interrupt both through the flags.
 * The enum at the end is also given text names.
 */
#pragma once
// The simple walking enemy: its own float health, a patrol between limits with pauses at walls and
// ledges, a probe for the player and one weapon used on a fixed rate (a strike, a shot, a bomb, a
// shooter of another kind, or summoned objects). It does not derive Enemy.
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "game/core/ICanTakeDamage.hpp"
#include "game/core/IListener.hpp"
#include "game/enemies/EnemyTypes.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class CheckTargetHelper;
class Controller2D;
class HealthBarEnemyNew;
class SmartProjectileAttack;

class EnemyGrounded : public engine::Component, public ICanTakeDamage, public IListener {
public:
    // DoAttack switches on this value. Only FireProjectileObj needs another component on the
    // object, a SmartProjectileAttack.
    enum class WeaponsType { None = 0, Melee = 1, Fire = 2, Throw = 3, FireProjectileObj = 4, Spawn = 5 };
    using Template = engine::Ref<engine::SceneObject>;
    using Clip = engine::AudioClipRef;

    // Applies to a living enemy; the FALLOUT drop uses its own constant.
    float gravity = 35;
    float moveSpeed = 3;
    // Seconds spent standing before a turn; waitingTime counts up to it.
    float waitingTurn = 0.5f;
    bool isWaiting = false;
    float waitingTime = 0;
    float sockingTime = 0.5f;
    Template BonusItem;
    Template HurtEffect;
    Template DestroyEffect;
    // When true, ledges are ignored and the enemy walks off them.
    bool canBeFallDown = false;
    DIEBEHAVIOR dieBehavior = DIEBEHAVIOR::NORMAL;
    float health = 50;
    float currentHealth = 0;
    engine::Vec2 healthBarOffset{0, 1.5f};
    engine::Ref<HealthBarEnemyNew> healthBar;
    bool doPatrol = true;
    // Distances to each side of the starting position, both positive; limitLeft and limitRight
    // hold the resulting world x values.
    float localLimitLeft = 3;
    float localLimitRight = 3;
    float limitLeft = 0;
    float limitRight = 0;
    WeaponsType attackType = WeaponsType::None;
    bool attackOnStart = false;
    engine::Ref<CheckTargetHelper> checkTargetHelper;
    float attackRate = 2;
    // Seconds left until the next attack is allowed; it may run below zero while no target is
    // seen.
    float attackRateCounter = 0;
    bool isDetectingPlayer = false;
    engine::Ref<engine::SceneObject> meleePoint;
    float meleeAttackZone = 0.7f;
    // Seconds between the start of the strike and the moment the zone is tested.
    float meleeAttackCheckPlayer = 0.1f;
    int meleeDamage = 20;
    engine::Ref<engine::SceneObject> rangePoint;
    Template rangeprojectile;
    int bulletDamage = 50;
    float bulletSpeed = 10;
    float angleThrow = 60;
    float throwForce = 300;
    engine::Ref<engine::SceneObject> throwPosition;
    Template _Grenade;
    engine::Ref<engine::SceneObject> spawnPoint;
    Template spawnObj;
    int maxSpawnActive = 3;
    // May hold references to objects already gone, since SpawnObject prunes it only when the
    // maximum is reached.
    std::vector<engine::Ref<engine::SceneObject>> activeSpawnedObj;
    Clip soundRangAttack;
    Clip soundSpawnttack;
    Clip hurtSound;
    float hurtSoundVolume = 0.5f;
    Clip deadSound;
    float deadSoundVolume = 0.5f;
    // False before setup ends, during a melee strike and after death, so it means able to act, not
    // merely alive.
    bool isPlaying = false;
    bool isSocking = false;
    bool isDead = false;
    engine::Vec3 velocity;
    // Unit heading on x, either 1 or -1; Flip keeps it in step with the rotation.
    engine::Vec2 _direction{1, 0};
    float velocityXSmoothing = 0;
    engine::Ref<Controller2D> controller;
    engine::Ref<engine::Animator> animator;
    // Kept apart from isPlaying so that a routine ending during the stop cannot set the enemy
    // moving again.
    bool isStop = false;
    engine::Ref<SmartProjectileAttack> smartProjectileAttack;

    void Start() override;
    void Update() override;
    void TakeDamage(int damage, engine::Vec2 force, engine::SceneObject* instigator, engine::Vec3 hitPoint) override;
    void IPlay() override {}
    void ISuccess() override {}
    void IPause() override {}
    void IUnPause() override {}
    void IGameOver() override {}
    void IOnRespawn() override {}
    void IOnStopMovingOn() override;
    void IOnStopMovingOff() override;
    // ---- virtual operations, in slot order after the listeners ----
    void LateUpdate() override;
    virtual void HitEvent();
    virtual void Dead();
    virtual void OnRespawn() {}

    bool isFacingRight() const;
    void Flip();
    void DoAttack(engine::SceneObject* target);
    bool SpawnObject();
    void ThrowGrenade();
    void FireProjectile();
    // Replaces the current velocity outright instead of adding to it, and LateUpdate may clear or
    // ease it in the same frame.
    void SetForce(float x, float y) { velocity = {x, y, 0}; }
    // Scheduled "DestroyObject".
    void DestroyObject();
    // Animation events.
    void AnimFire();
    void AnimSpawn();
    void Reserve() override;
    static void Describe(engine::TypeBuilder& b);

protected:
    engine::Routine StartCo();
    engine::Routine CheckMeleeAttack(float delay);
    engine::Routine PushBack(float delay);

private:
    bool playerIsPlaying() const;
    bool groundAheadMissing() const;
};

}  // namespace game

// A new weapon type needs an entry here as well as a case in DoAttack.
DUSK_ENUM_NAMES(game::EnemyGrounded::WeaponsType, {"None", game::EnemyGrounded::WeaponsType::None},
                {"Melee", game::EnemyGrounded::WeaponsType::Melee}, {"Fire", game::EnemyGrounded::WeaponsType::Fire},
                {"Throw", game::EnemyGrounded::WeaponsType::Throw},
                {"FireProjectileObj", game::EnemyGrounded::WeaponsType::FireProjectileObj},
                {"Spawn", game::EnemyGrounded::WeaponsType::Spawn});
