/*
 * Sets the character up and joins it to the level. Describe publishes its settings and callable
 * operations, Awake finds the components beside it, and Start turns the settings into runtime
 * state: jump speeds, full health, weapons and two sound loops. None of this gives control. That
 * waits for IPlay, which raises isPlaying, the flag that dashes, damage and trigger contacts test
 * first. At the other end ISuccess only stops the forced run, while IGameOver goes through Kill,
 * which lowers isPlaying again.
 */
#include "game/player/Player.hpp"

#include <cmath>
#include <string>

#include "engine/content/ProjectSettings.hpp"  // layer masks in content
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/camera/CameraFollow.hpp"
#include "game/common/WarnOnce.hpp"
#include "game/core/LevelMapType.hpp"
#include "game/player/GhostSprites.hpp"
#include "game/player/MeleeAttack.hpp"
#include "game/player/RangeAttack.hpp"

namespace game {

DUSK_COMPONENT(Player);

void Player::Describe(engine::TypeBuilder& b) {
    // The strings are the names by which fields and operations are looked up, so they must stay in
    // step with their users: the dash schedules "StopDogge" and "AllowCheckWall" through Invoke by
    // exactly these names. Effects marked pooled are meant to be reused, as TakeDamage does when
    // it takes HurtEffect from SpawnSystemHelper; respawnFX is not marked, and RespawnAt
    // instantiates a new one each time. Running state such as Health, velocity or isDogging is
    // left out.
    b.field("ID", &Player::ID)
        .field("centerPoint", &Player::centerPoint)
        .field("GodMode", &Player::GodMode)
        .field("moveSpeed", &Player::moveSpeed)
        .field("accelerationTimeAirborne", &Player::accelerationTimeAirborne)
        .field("accelerationTimeGrounded", &Player::accelerationTimeGrounded)
        .field("maxJumpHeight", &Player::maxJumpHeight)
        .field("minJumpHeight", &Player::minJumpHeight)
        .field("timeToJumpApex", &Player::timeToJumpApex)
        .field("numberOfJumpMax", &Player::numberOfJumpMax)
        .field("JumpEffect", &Player::JumpEffect).pooled()
        .field("landingFX", &Player::landingFX).pooled()
        .field("wallSlideJumpUp", &Player::wallSlideJumpUp)
        .field("wallJumpClimb", &Player::wallJumpClimb)
        .field("wallJumpOff", &Player::wallJumpOff)
        .field("wallLeap", &Player::wallLeap)
        .field("wallLayer", &Player::wallLayer)
        .field("wallSlideSpeedHold", &Player::wallSlideSpeedHold)
        .field("wallSlideSpeedNoHold", &Player::wallSlideSpeedNoHold)
        .field("wallSlideSpeedLookOtherSide", &Player::wallSlideSpeedLookOtherSide)
        .field("wallStickTime", &Player::wallStickTime)
        .field("checkWallUp", &Player::checkWallUp)
        .field("checkWallDown", &Player::checkWallDown)
        .field("maxHealth", &Player::maxHealth)
        .field("HurtEffect", &Player::HurtEffect).pooled()
        .field("respawnFX", &Player::respawnFX)
        .field("fb_useFallingDown", &Player::fb_useFallingDown)
        .field("fd_TimeToActive", &Player::fd_TimeToActive)
        .field("fd_timeIdle", &Player::fd_timeIdle)
        .field("fb_sound", &Player::fb_sound)
        .field("rateGetDmg", &Player::rateGetDmg)
        .field("knockbackForce", &Player::knockbackForce)
        .field("respawnSound", &Player::respawnSound)
        .field("jumpSound", &Player::jumpSound)
        .field("jumpSoundVolume", &Player::jumpSoundVolume)
        .field("landSound", &Player::landSound)
        .field("landSoundVolume", &Player::landSoundVolume)
        .field("wallSlideSound", &Player::wallSlideSound)
        .field("wallSlideSoundVolume", &Player::wallSlideSoundVolume)
        .field("hurtSound", &Player::hurtSound)
        .field("hurtSoundVolume", &Player::hurtSoundVolume)
        .field("deadSound", &Player::deadSound)
        .field("deadSoundVolume", &Player::deadSoundVolume)
        .field("allowSlideWall", &Player::allowSlideWall)
        .field("forceRunning", &Player::forceRunning)
        .field("imageCharacterSprite", &Player::imageCharacterSprite)
        .field("godBlinkColor", &Player::godBlinkColor)
        .field("godObstacles", &Player::godObstacles)
        .field("godDamageRate", &Player::godDamageRate)
        .field("godSoundKeep", &Player::godSoundKeep)
        .field("godEffectType", &Player::godEffectType)
        .field("godTimer", &Player::godTimer)
        .field("godmodeDamage", &Player::godmodeDamage)
        .field("mulSpeedc", &Player::mulSpeedc)
        .field("useDoggeGhostFX", &Player::useDoggeGhostFX)
        .field("unlimitedDogge", &Player::unlimitedDogge)
        .field("doggeCanMakeDamage", &Player::doggeCanMakeDamage)
        .field("doggeDamage", &Player::doggeDamage)
        .field("checkDoggeTargetHeight", &Player::checkDoggeTargetHeight)
        .field("doggeTargetLayer", &Player::doggeTargetLayer)
        .field("speedDogge", &Player::speedDogge)
        .field("timeDogge", &Player::timeDogge)
        .field("doggeConsume", &Player::doggeConsume)
        .field("soundDogge", &Player::soundDogge)
        .field("playEarthQuakeOnHitDogge", &Player::playEarthQuakeOnHitDogge)
        .field("_eqTime", &Player::_eqTime)
        .field("_eqSpeed", &Player::_eqSpeed)
        .field("_eqSize", &Player::_eqSize)
        .field("doggePowerBar", &Player::doggePowerBar)
        .field("doggeType", &Player::doggeType)
        .field("meleeVocalSound", &Player::meleeVocalSound)
        .field("meleeVocalSoundVolume", &Player::meleeVocalSoundVolume)
        .field("rangeVocalSound", &Player::rangeVocalSound)
        .field("rangeVocalSoundVolume", &Player::rangeVocalSoundVolume)
        .field("allowMeleeAttack", &Player::allowMeleeAttack)
        .field("allowRangeAttack", &Player::allowRangeAttack)
        .op("RangeAttack", &Player::RangeAttack)
        .op("MeleeAttack", &Player::MeleeAttack)
        .op("HoldingNormalBullet", &Player::HoldingNormalBullet)
        .op("SetTripleDarts", &Player::SetTripleDarts)
        .op("MoveLeft", &Player::MoveLeft)
        .op("MoveRight", &Player::MoveRight)
        .op("StopMove", &Player::StopMove)
        .op("FallDown", &Player::FallDown)
        .op("Jump", &Player::Jump)
        .op("JumpOff", &Player::JumpOff)
        .op("Flip", &Player::Flip)
        .op("ForceStanding", &Player::ForceStanding)
        .op("AllowCheckWall", &Player::AllowCheckWall)
        .op("ResetAnimation", &Player::ResetAnimation)
        .op("Kill", &Player::Kill)
        .op("GameFinish", &Player::GameFinish)
        .op("Frozen", &Player::Frozen)
        .op("InitGodmode", &Player::InitGodmode)
        .op("PausePlayer", &Player::PausePlayer)
        .op("Dogge", &Player::Dogge)
        .op("StopDogge", &Player::StopDogge)
        .op("IPlay", &Player::IPlay)
        .op("ISuccess", &Player::ISuccess)
        .op("IGameOver", &Player::IGameOver);
}

void Player::Awake() {
    controller = GetComponent<Controller2D>();
    anim = GetComponent<engine::Animator>();
    ghostSprite = GetComponent<GhostSprites>();
    // The trail stays off until a dash turns it on through setGhost; endDogge, Kill and RespawnAt
    // turn it off again. The component is optional, hence the test.
    if (GhostSprites* trail = ghostSprite.get()) trail->allowGhost(false);
    // Movement depends on the controller, and DoggeStep uses it without a null test, so a
    // character lacking one is disabled here instead of being left to update.
    if (!controller) {
        engine::Log::error("Player on \"" + sceneObject().name + "\" needs a Controller2D on the same object; it stops");
        setEnabled(false);
    }
}

void Player::Start() {
    // From now on the camera moves only when this character's late update asks it to.
    if (auto* camera = need(CameraFollow::Instance, "CameraFollow")) camera->manualControl = true;

    // Constant-acceleration motion that reaches maxJumpHeight in exactly timeToJumpApex seconds,
    // which must not be zero. With the defaults, height 3 and time 0.4, gravity is -6 / 0.16 =
    // -37.5.
    gravity = -(2 * maxJumpHeight) / (timeToJumpApex * timeToJumpApex);
    // The speed gravity uses up by the apex: 37.5 * 0.4 = 15 with the defaults, and 15 * 15 / (2 *
    // 37.5) gives back the height of 3.
    maxJumpVelocity = std::fabs(gravity) * timeToJumpApex;
    // The take-off speed that rises just minJumpHeight: sqrt(2 * 37.5 * 1) is about 8.66 with the
    // defaults. All three values are computed once here, so a later change to the heights or the
    // time does not reach them by itself.
    minJumpVelocity = std::sqrt(2 * std::fabs(gravity) * minJumpHeight);

    Health = maxHealth;
    numberOfJumpLeft = numberOfJumpMax;
    // A character placed mirrored in the level starts out facing left. Dogge relies on this flag
    // for its direction when nothing is steered.
    isFacingRight = transform().localScale().x > 0;
    // The game:: prefix is required: inside Player, the plain names RangeAttack and MeleeAttack
    // mean its own methods, which hide the classes. Either reference stays empty if the object
    // lacks that component.
    rangeAttack = GetComponent<game::RangeAttack>();
    meleeAttack = GetComponent<game::MeleeAttack>();

    // This loop is only prepared here, not started. Kill stops it through soundFx.
    if (auto* slide = sceneObject().AddComponent<engine::AudioSource>()) {
        slide->loop = true;
        slide->clip = wallSlideSound;
        slide->volume = wallSlideSoundVolume;
        soundFx = slide;
    }
    // The god-mode loop runs silently from the start; god mode only turns its volume up and down.
    if (auto* god = sceneObject().AddComponent<engine::AudioSource>()) {
        god->loop = true;
        god->clip = godSoundKeep;
        // Muted before Play, or the loop would be heard at level start. Kill and RespawnAt also
        // silence it by volume instead of stopping it, so it never needs restarting after a death.
        god->volume = 0;
        if (godSoundKeep) god->Play();
        godSoundFx = god;
    }
}

void Player::IPlay() {
    isPlaying = true;
    const LevelMapType* level = LevelMapType::Instance.get();
    // Sets the flag but does not clear it on other level types: there, or without a LevelMapType,
    // forceRunning keeps the value it had. Kill and ISuccess clear it.
    if (level && level->controllerType == LevelMapType::CONTROLLER::RUNNER) forceRunning = true;
}

// The character still accepts control after this; GameFinish is what takes it away and plays the
// finish pose.
void Player::ISuccess() { forceRunning = false; }

// Kill returns at once when isPlaying is false, so a broadcast that reaches an already dead
// character does not replay the death.
void Player::IGameOver() { Kill(); }

}  // namespace game
