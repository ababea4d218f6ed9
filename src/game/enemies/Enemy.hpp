#pragma once
// The common part of the configurable enemies: health and its bar, both damage forms, the three
// status effects (one at a time), noticing the player and the pause before the chase, the entry
// into the level, both death paths (a normal death with its effects and drops, or a blow-up that
// removes the enemy at once) and the reactions to the level's broadcasts. Movement, patrols and
// the attack choice belong to subclasses, which override the virtual operations below; they are
// declared in their fixed slot order. One header, sources by concern:
//   Enemy.cpp        registration, start-up, the frame, noticing the player, listeners, the state setter
//   EnemyDamage.cpp  damage, hit, death, status effects
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/LayerMask.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "game/core/BulletFeature.hpp"
#include "game/core/ICanBurn.hpp"
#include "game/core/ICanFreeze.hpp"
#include "game/core/ICanShock.hpp"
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
class EnemyBomberAttack;
class EnemyCallMinion;
class EnemyMeleeAttack;
class EnemyRangeAttack;
class EnemyThrowAttack;
class HealthBarEnemyNew;

class Enemy : public engine::Component,
              public ICanTakeDamage,
              public IListener,
              public ICanFreeze,
              public ICanBurn,
              public ICanShock {
public:
    using Clip = engine::AudioClipRef;
    using Template = engine::Ref<engine::SceneObject>;

    STARTACTION startAction = STARTACTION::PATROL;
    STARTBEHAVIOR startBehavior = STARTBEHAVIOR::NONE;
    ATTACKTYPE attackType = ATTACKTYPE::RANGE;
    DETECTPLAYER detectPlayerAct = DETECTPLAYER::WalkAndCheckAttack;
    DISMISSDETECTPLAYER dismissDetectPlayerAct = DISMISSDETECTPLAYER::WalkAndPatrol;
    HITBEHAVIOR hitBehavior = HITBEHAVIOR::ChasePlayer;
    DIEBEHAVIOR dieBehavior = DIEBEHAVIOR::NORMAL;
    PLAYERDIEBEHAVIOR playerDieBehavior = PLAYERDIEBEHAVIOR::IDLE;
    float spawnDelay = 1;
    ENEMYTYPE enemyType = ENEMYTYPE::ONGROUND;
    engine::Ref<engine::Animator> anim;
    int health = 100;
    float gravity = 35;
    float walkSpeed = 3;
    float runSpeed = 5;
    float jumpShowUpForce = 10;
    bool onlyMoveWhenGrounded = false;
    float delayAttackWhenDetectPlayer = 0.5f;
    float dismissPlayerDistance = 10;
    float dismissPlayerWhenStandSecond = 5;
    engine::Ref<engine::SceneObject> warningIconDetectPlayer;
    engine::Vec2 chasingOffset{1.2f, 1};
    float rushIntoPlayerSpeed = 10;
    engine::LayerMask waterLayer;
    float sockingTime = 0.5f;
    bool canBeFallDown = false;
    Template dieFX;
    Template hitFX;
    Template bloodPuddleFX;
    std::vector<Template> explosionFX;
    engine::Vec2 randomHitPoint{0.2f, 0.2f};
    engine::Vec2 randomBloodPuddlePoint{0.5f, 0.25f};
    float waitingTurn = 0.5f;
    float patrolLimitLeft = 2;
    float patrolLimitRight = 3;
    float parachuteSpeedPercent = 0.2f;
    engine::Ref<engine::SceneObject> parachuteObj;
    engine::Vec2 healthBarOffset{0, 1.5f};
    bool canBeFreeze = true;
    float timeFreeze = 5;
    Template dieFrozenFX;
    bool canBeBurn = true;
    float timeBurn = 2;
    bool canBeShock = true;
    float timeShocking = 2;
    std::vector<Clip> soundDetectPlayer;
    std::vector<Clip> soundHit;
    std::vector<Clip> soundDie;
    std::vector<Clip> soundDieBlow;
    std::vector<Clip> soundSpawn;
    Clip soundRushToPlayerAttack;

    // Run time.
    int currentHealth = 0;
    ENEMYSTATE enemyState = ENEMYSTATE::SPAWNING;
    ENEMYEFFECT enemyEffect = ENEMYEFFECT::NONE;
    float damageBurningPerFrame = 0;
    float damageShockingPerFrame = 0;
    bool isPlayerDetected = false;
    bool isPlaying = false;
    bool isDead = false;
    bool allowLookAtPlayer = false;
    engine::Vec2 hitPos;
    engine::Vec2 knockBackForce;
    engine::Ref<HealthBarEnemyNew> healthBar;
    engine::Ref<engine::Component> shakingHelper;  // a "ShakingHelper" on the same object, if any
    engine::Ref<CheckTargetHelper> checkTarget;
    engine::Ref<Controller2D> controller;
    engine::Vec3 velocity;
    float velocityXSmoothing = 0;
    float moveSpeed = 0;
    engine::Vec2 rushIntoPlayerPoint;
    engine::Vec2 rushIntoPlayerDirection;
    float waterLimitUp = 0;
    float _patrolLimitLeft = 0;
    float _patrolLimitRight = 0;
    bool isWaiting = false;
    float waitingTime = 0;
    float countingStanding = 0;
    engine::Ref<EnemyRangeAttack> rangeAttack;
    engine::Ref<EnemyMeleeAttack> meleeAttack;
    engine::Ref<EnemyBomberAttack> bomberAttack;
    engine::Ref<EnemyThrowAttack> throwAttack;
    engine::Ref<EnemyCallMinion> callMinion;

    // ---- the virtual operations, in slot order ----
    void OnEnable() override;
    void Start() override;
    void Update() override;
    virtual void DetectPlayer(float delayChase);
    virtual void DismissDetectPlayer();
    virtual void Parachute(bool /*openParachute*/) {}
    void FixedUpdate() override {}
    virtual void Hit();
    virtual void KnockBack(engine::Vec2 /*force*/) {}
    virtual void Die();
    void TakeDamage(int damage, engine::Vec2 force, engine::SceneObject* instigator, engine::Vec3 hitPoint) override;
    virtual void TakeDamage(float damage, engine::Vec2 force, engine::SceneObject* instigator, engine::Vec2 hitPosition,
                            BulletFeature bulletType);
    virtual void EatingPlayer();
    void IPlay() override {}
    void ISuccess() override {}
    void IPause() override {}
    void IUnPause() override {}
    void IGameOver() override;
    void IOnRespawn() override;
    void IOnStopMovingOn() override {}
    void IOnStopMovingOff() override {}
    void Freeze(engine::SceneObject* instigator) override;
    virtual void Burning(float damage, engine::SceneObject* instigator);
    virtual void Shoking(float damage, engine::SceneObject* instigator);
    // The status-effect interfaces' whole-number forms.
    void Burning(int damage, engine::SceneObject* instigator) final { Burning(static_cast<float>(damage), instigator); }
    void Shoking(int damage, engine::SceneObject* instigator) final { Shoking(static_cast<float>(damage), instigator); }

    // ---- plain operations ----
    bool isFacingRight() const;
    // Turns about the vertical axis: 0 degrees faces right, 180 left (never by mirroring the scale).
    void face(bool right);
    void LookAtPlayer() { allowLookAtPlayer = true; }
    // Scheduled "FinishSpawning".
    void FinishSpawning();
    void AnimSetTrigger(std::string_view name);
    void AnimSetBool(std::string_view name, bool value);
    void AnimSetFloat(std::string_view name, float value);
    // The one way the state changes: a dead enemy stays in DEATH, and an eating one leaves EATING only
    // while the level is being played.
    void SetEnemyState(ENEMYSTATE state);
    void SetEnemyEffect(ENEMYEFFECT effect) { enemyEffect = effect; }
    void CheckDamagePerFrame(float damage);
    void UnFreeze();
    void BurnOut();
    void UnShock();
    // The player's position, if the level has a player.
    bool playerPosition(engine::Vec2& out) const;
    static void Describe(engine::TypeBuilder& b);

protected:
    engine::Routine DelayBeforeChasePlayer(float delay);
    engine::Routine UnFreezeCo();
    engine::Routine BurnOutCo();
    engine::Routine UnShockCo();
    // Health after `damage` (truncated toward zero, saturating, never negative: a hit never heals).
    static int healthAfter(int health, double damage);
    void showHealth();
    // A pooled effect at `at` (nothing for an unset template).
    void placePooled(const Template& effect, engine::Vec2 at);
    void showWarning(bool show);
    // The shaking companion, if the object has one.
    void shake(bool on);
    // Removes the enemy's object; used by the blow-up path and by the end of a rush or a burn.
    void removeSelf(float delay = 0);
    engine::Vec2 position2() const;

    bool blownUp_ = false;
};

}  // namespace game
