#pragma once
// The player character. One header, sources by concern:
//   Player.cpp            registration, creation, start-up, the level's broadcasts
//   PlayerLocomotion.cpp  keyboard, running, gravity, jumps, wall slide and wall jumps, hard landing,
//                         the per-frame order of input, move and camera, animation parameters
//   PlayerHealth.cpp      damage, death, respawn, the level-finish pose and the blinking grace period
//   PlayerPowers.cpp      god mode, the speed boost, freezing, pausing and the teleport
//   PlayerDash.cpp        the dash: its start, its step in the late update and its hit test
//   PlayerContacts.cpp    trigger areas the character walks into (checkpoints, kill zones, pickups)
//   PlayerWeapons.cpp     the attack entry points that forward to MeleeAttack and RangeAttack
// It is moved only through its Controller2D; the level's GameManager drives it through IListener.
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioClipRef.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/LayerMask.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"
#include "engine/physics/ContactReceiver.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/ICanTakeDamage.hpp"
#include "game/core/IListener.hpp"
#include "game/player/DoggeType.hpp"
#include "game/player/Controller2D.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class GhostSprites;
class MeleeAttack;
class RangeAttack;

class Player : public engine::Component, public IListener, public ICanTakeDamage, public engine::ContactReceiver {
public:
    // How god mode shows: the sprite blinks throughout, or an effect of the asset shows it.
    enum class GodType { Blinking = 0, FX = 1 };
    // How kill-on-touch hazards treat the character in god mode.
    enum class GodObstacles { Through = 0, GetKill = 1 };

    using Clip = engine::AudioClipRef;
    using Marker = engine::Ref<engine::SceneObject>;    // a child whose position is used
    using Template = engine::Ref<engine::SceneObject>;  // an object template to place

    int ID = 1;
    Marker centerPoint;
    bool GodMode = false;
    float moveSpeed = 3;
    float accelerationTimeAirborne = 0.2f;
    float accelerationTimeGrounded = 0.1f;
    float maxJumpHeight = 3;
    float minJumpHeight = 1;
    float timeToJumpApex = 0.4f;
    int numberOfJumpMax = 1;  // jumps of one airborne phase, the ground jump included
    int numberOfJumpLeft = 0;
    Template JumpEffect;
    Template landingFX;
    bool wallSlideJumpUp = false;
    engine::Vec2 wallJumpClimb;  // steering into the wall (with wallSlideJumpUp)
    engine::Vec2 wallJumpOff;    // no steering
    engine::Vec2 wallLeap;       // steering away from the wall
    engine::LayerMask wallLayer;
    float wallSlideSpeedHold = 0.15f;
    float wallSlideSpeedNoHold = 0.5f;
    float wallSlideSpeedLookOtherSide = 0.3f;
    float wallStickTime = 0.25f;
    float timeToWallUnstick = 0;
    Marker checkWallUp;
    Marker checkWallDown;
    bool wallSliding = false;
    int wallDirX = 0;  // -1 wall on the left, +1 on the right
    int maxHealth = 0;
    int Health = 0;
    Template HurtEffect;
    Template respawnFX;
    bool fb_useFallingDown = true;
    float fd_TimeToActive = 1;  // seconds of falling after which a landing stuns
    float fd_timeIdle = 1;      // seconds the stun lasts
    Clip fb_sound;
    float fd_timeCounter = 0;
    float rateGetDmg = 0.5f;  // grace period after a survived hit, seconds
    bool isBlinking = false;
    float knockbackForce = 10;
    Clip respawnSound;
    std::vector<Clip> jumpSound;
    float jumpSoundVolume = 0.5f;
    Clip landSound;
    float landSoundVolume = 0.5f;
    Clip wallSlideSound;
    float wallSlideSoundVolume = 0.5f;
    std::vector<Clip> hurtSound;
    float hurtSoundVolume = 0.5f;
    std::vector<Clip> deadSound;
    float deadSoundVolume = 0.5f;
    bool isPlayedLandSound = false;
    bool allowSlideWall = false;
    engine::Ref<engine::AudioSource> soundFx;  // the wall-slide loop, made before the first frame
    float gravity = 0;          // derived from the jump height and time
    float maxJumpVelocity = 0;  // ground jump
    float minJumpVelocity = 0;  // air jump, and the cap when the jump button is let go
    engine::Vec3 velocity;      // units per second
    float velocityXSmoothing = 0;
    bool isFacingRight = true;  // follows the sign of the x scale
    engine::Vec2 input;         // x in {-1, 0, 1}; y = -1 while "down" is held
    bool forceRunning = false;  // runner levels
    bool isDead = false;
    // A movement key held through a death is ignored until it is let go, so a respawned character
    // does not walk straight back into what killed it.
    bool staleMoveKeys = false;
    engine::Ref<Controller2D> controller;
    engine::Ref<engine::Animator> anim;
    bool isPlaying = false;       // accepts control
    bool forceStannding = false;  // stunned: no running, jumping or flipping
    bool allowCheckWall = true;
    bool firstContactWall = true;
    bool allowGrapNextWall = false;
    bool isFrozen = false;  // frame and late updates are skipped
    engine::RoutineHandle ForceStandingCoDo;
    engine::Ref<engine::SpriteRenderer> imageCharacterSprite;
    engine::Color godBlinkColor{0.2f, 0.2f, 0.2f, 1};
    GodObstacles godObstacles = GodObstacles::Through;
    float godDamageRate = 0.5f;  // least seconds between two hit-backs
    double lastGodDamage = 0;
    Clip godSoundKeep;
    engine::Ref<engine::AudioSource> godSoundFx;  // the god-mode loop, made before the first frame, silent
    GodType godEffectType = GodType::Blinking;
    float godTimer = 7;
    int godmodeDamage = 50;  // dealt back to an enemy touching the character in god mode
    float mulSpeedc = 1;
    float XXspeed = 1;  // the running speed boost
    float XXtime = 0;
    bool useDoggeGhostFX = true;
    bool unlimitedDogge = true;
    bool doggeCanMakeDamage = true;
    int doggeDamage = 100;  // per late update in which a target is swept
    float checkDoggeTargetHeight = 1;
    engine::LayerMask doggeTargetLayer;
    float speedDogge = 20;
    float timeDogge = 0.25f;
    float doggeConsume = 10;  // power per second of dashing, unless unlimitedDogge
    Clip soundDogge;
    bool playEarthQuakeOnHitDogge = true;
    float _eqTime = 0.1f;  // screen shake of the hard landing and of dash hits
    float _eqSpeed = 60;
    float _eqSize = 1;
    float doggePowerBar = 100;  // a dash needs 5; nothing refills it
    bool isDogging = false;
    engine::Vec2 doggeDirection;  // x is -1 or +1 while dashing
    DoggeType doggeType = DoggeType::OverObject;
    float lastPosX = 0;  // x at the end of the previous late update
    engine::Ref<GhostSprites> ghostSprite;  // the trail on the same object, if any

    // Weapons (PlayerWeapons.cpp).
    std::vector<Clip> meleeVocalSound;
    float meleeVocalSoundVolume = 0.8f;
    std::vector<Clip> rangeVocalSound;
    float rangeVocalSoundVolume = 0.8f;
    bool allowMeleeAttack = false;
    bool allowRangeAttack = false;
    engine::Ref<game::RangeAttack> rangeAttack;  // found before the first frame
    bool isHoldNormalBullet = false;             // the dart button or key is held (held fire)
    engine::Ref<game::MeleeAttack> meleeAttack;  // found before the first frame

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    static void Describe(engine::TypeBuilder& b);

    // Steering (on-screen controls and keyboard).
    void MoveLeft();
    void MoveRight();
    void StopMove();
    void FallDown();
    void Jump();
    // The jump button was let go: a fast rise is cut to minJumpVelocity.
    void JumpOff();

    void Flip();
    // Stun for `delay` seconds; a new stun replaces a running one.
    void ForceStanding(float delay);
    // A push from outside; a spring push also restores the air jumps.
    void SetForce(engine::Vec2 force, bool springPush);
    void AddForce(engine::Vec2 force);
    // Scheduled as "AllowCheckWall".
    void AllowCheckWall();
    bool isGrounded() const;
    void HandleAnimation();
    void ResetAnimation();

    // Steps of the frame and late updates.
    void HandleInput();
    void CheckWall();
    void CheckBelow();
    void CheckBlock();
    void DoIdleAndShake();

    // Life and death. Hits are ignored while not playing, blinking or dashing over objects; in god
    // mode they turn into hit-backs on enemies.
    void TakeDamage(int damage, engine::Vec2 force, engine::SceneObject* instigator, engine::Vec3 hitPoint) override;
    void GiveHealth(int hearthToGive, engine::SceneObject* instigator);
    void Kill();
    void RespawnAt(engine::Vec2 pos);
    void GameFinish();
    // Freezes or thaws the character (scripted camera pans): no updates, no motion, the animation held.
    void Frozen(bool is_enable);
    // Powers: ignored while god mode already runs; the boost does not cancel a running one.
    void InitGodmode();
    void SpeedBoost(float Xspeed, float time, bool allowEffect);
    // Takes control away (true) or gives it back.
    void PausePlayer(bool pause);
    // Fades out, moves to `newPos`'s position, waits `timer` seconds and fades back in.
    void Teleport(const engine::Ref<engine::SceneObject>& newPos, float timer);

    // The dash; `isDoublePress` changes nothing. Scheduled as "StopDogge" to end it.
    void Dogge(bool isDoublePress);
    void StopDogge();

    // Attack entry points (keys, on-screen buttons).
    void RangeAttack(bool power);
    void MeleeAttack();
    void HoldingNormalBullet(bool holdNormal);
    void SetTripleDarts();

    // The level's broadcasts.
    void IPlay() override;
    void ISuccess() override;
    void IGameOver() override;

    void OnTriggerEnter2D(engine::Collider& other) override;
    // Pickups: trigger items, and thrown items, which are solid.
    void OnTriggerStay2D(engine::Collider& other) override;
    void OnCollisionStay2D(const engine::Collision& collision) override;

private:
    engine::Routine ForceStandingCo(float delay);
    engine::Routine BlinkingCo(float time);
    // The sprite blinks in godBlinkColor for about half of `time`, then is white.
    engine::Routine Blink(float time);
    engine::Routine GodmodeCo();
    engine::Routine SpeedBoostCo(bool allowEffect);
    engine::Routine TeleportCo(engine::Ref<engine::SceneObject> newPos, float timer);
    // God mode's answer to a hit: `godmodeDamage` to an instigator on "Enemies", at most every godDamageRate s.
    void hitBack(engine::SceneObject* instigator);
    // The dash step of the late update: false when the dash ended and the update stops there.
    bool DoggeStep(float dt);
    void DoggeHitTest();
    // The end of a dash, wherever it comes from.
    void endDogge();
    void setGhost(bool on);
    // A pooled clone of `effect` at the character's position (nothing when unset).
    void placeEffect(const Template& effect);
    void tintSprite(engine::Color color);
};

}  // namespace game

DUSK_ENUM_NAMES(game::Player::GodType, {"Blinking", game::Player::GodType::Blinking}, {"FX", game::Player::GodType::FX});
DUSK_ENUM_NAMES(game::Player::GodObstacles, {"Through", game::Player::GodObstacles::Through},
                {"GetKill", game::Player::GodObstacles::GetKill});
