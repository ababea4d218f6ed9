// Running, gravity, jumps, wall slides and wall jumps, the hard landing, and the order in which
// input, velocity, the move and the camera follow each other within a frame.
#include <cmath>

#include "engine/content/ProjectSettings.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/camera/CameraFollow.hpp"
#include "game/camera/CameraPlay.hpp"
#include "game/common/SpawnSystemHelper.hpp"
#include "game/common/WarnOnce.hpp"
#include "game/core/DefaultValue.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/KeyBindings.hpp"
#include "game/player/IStandOnEvent.hpp"
#include "game/world/Bridge.hpp"
#include "game/common/SimpleGravityObject.hpp"
#include "game/player/Player.hpp"

namespace game {

using engine::Key;
using engine::Vec2;
using engine::Vec3;

namespace {

// Turns key state into steering, jumps and attacks, and carries the character through each frame.
// Update() reads the keys and works out the velocity; LateUpdate() then checks for walls, trims
// that velocity, hands it to the controller's Move() and reacts to the new contacts. Everything
// before Move() therefore sees the contacts of the previous frame. The input and velocity fields
// link the two halves, while wallSliding, allowCheckWall, firstContactWall and timeToWallUnstick
// carry the wall slide from frame to frame and are changed by jumping, landing and CheckWall()
// alike.
constexpr float kWallProbeLength = 0.5f;
constexpr float kBlockProbeLength = 0.5f;
// Keeps triggers out of the wall and block rays, so a trigger zone neither counts as a wall nor
// receives BoxHit.
constexpr engine::QueryOptions kSolidOnly{.includeTriggers = false};

// A binding of the keys in force, or None without any.
Key bound(const KeyBindings* keys, Key KeyBindings::*action) { return keys ? keys->*action : Key::None; }

}  // namespace

// ---- steering --------------------------------------------------------------------------------

void Player::MoveLeft() {
    if (!isPlaying) return;
    input = {-1, 0};
    // Flip() refuses during a wall slide or a forced stand. A held key brings control back here
    // every frame, so the turn happens as soon as it is allowed.
    if (isFacingRight) Flip();
}

void Player::MoveRight() {
    if (!isPlaying) return;
    input = {1, 0};
    if (!isFacingRight) Flip();
}

void Player::StopMove() { input = {0, 0}; }

void Player::FallDown() { input = {0, -1}; }

// Steering follows the held state, with left winning over right, while jumps and attacks react to
// the frame in which a key goes down or up.
void Player::HandleInput() {
    const KeyBindings* keys = KeyBindings::current();
    if (!keys) warnOnce("no DefaultValue or DefaultValueKeyboard in the scene; only the arrow keys steer the Player");
    const engine::Input& in = engine::Input::of(engine());
    auto held = [&](Key KeyBindings::*action, Key arrow) {
        Key key = bound(keys, action);
        return (key != Key::None && in.getKey(key)) || in.getKey(arrow);
    };
    auto pressed = [&](Key KeyBindings::*action, Key arrow) {
        Key key = bound(keys, action);
        return (key != Key::None && in.getKeyDown(key)) || in.getKeyDown(arrow);
    };
    auto released = [&](Key KeyBindings::*action, Key arrow) {
        Key key = bound(keys, action);
        return (key != Key::None && in.getKeyUp(key)) || in.getKeyUp(arrow);
    };

    bool left = held(&KeyBindings::keyMoveLeft, Key::Left);
    bool right = held(&KeyBindings::keyMoveRight, Key::Right);
    // Keys held while the flag is set do not steer until a frame comes with neither side down;
    // switching straight from one side to the other does not clear it.
    if (staleMoveKeys) {
        if (left || right) left = right = false;
        else staleMoveKeys = false;
    }
    if (left) {
        MoveLeft();
    } else if (right) {
        MoveRight();
    } else if (released(&KeyBindings::keyMoveLeft, Key::Left) || released(&KeyBindings::keyMoveRight, Key::Right)) {
        StopMove();
    }

    // Comes after the steering, so on the frame of the press {0, -1} replaces a held left or
    // right; the next frame's steering puts the side back.
    if (pressed(&KeyBindings::keyMoveDown, Key::Down)) FallDown();
    if (released(&KeyBindings::keyMoveDown, Key::Down)) StopMove();

    if (pressed(&KeyBindings::keyJump, Key::Up)) Jump();
    if (released(&KeyBindings::keyJump, Key::Up)) JumpOff();

    if (pressed(&KeyBindings::keyNormalBullet, Key::None)) {
        isHoldNormalBullet = true;
        RangeAttack(false);
    }
    if (released(&KeyBindings::keyNormalBullet, Key::None)) isHoldNormalBullet = false;
    if (pressed(&KeyBindings::keyPowerBullet, Key::None)) RangeAttack(true);
    if (pressed(&KeyBindings::keyMelee, Key::None)) MeleeAttack();
}

// ---- jumps -------------------------------------------------------------------------------------

void Player::Jump() {
    if (!isPlaying || forceStannding) return;

    if (wallSliding) {
        // Must be cleared before the Flip() calls below, which return at once while it is set.
        wallSliding = false;
        allowCheckWall = false;
        timeToWallUnstick = 0;
        // Leaves no air jump after a wall jump: the next press counts down to -1 and stops there.
        numberOfJumpLeft = 0;
        float d = static_cast<float>(wallDirX);
        float delay;
        // All three jumps push away from the wall: with the wall on the left wallDirX is -1, so -d
        // * x is positive. Steering into the wall climbs only with wallSlideJumpUp; without it,
        // that input ends in the leap of the last branch.
        if (input.x == d && wallSlideJumpUp) {
            velocity = {-d * wallJumpClimb.x, wallJumpClimb.y, 0};
            delay = 0.35f;
        } else if (input.x == 0) {
            velocity = {-d * wallJumpOff.x, wallJumpOff.y, 0};
            Flip();
            delay = 0.1f;
        } else {
            velocity = {-d * wallLeap.x, wallLeap.y, 0};
            Flip();
            // Lets CheckWall() start a slide on the next wall without steering into it; landing
            // takes this back.
            allowGrapNextWall = true;
            delay = 0.05f;
        }
        // Until this call arrives, or the character lands, CheckWall() gives up early, so the wall
        // just left is not grabbed again at once.
        Invoke("AllowCheckWall", delay);
        SoundManager::PlaySfx(jumpSound, jumpSoundVolume);
        return;
    }

    if (isGrounded()) {
        velocity.y = maxJumpVelocity;
        placeEffect(JumpEffect);
        SoundManager::PlaySfx(jumpSound, jumpSoundVolume);
        // The count includes the jump from the ground. With numberOfJumpMax at 2, the first press
        // in the air leaves 1 and jumps, the second leaves 0 and does nothing. Walking off a ledge
        // starts from the 0 set on the ground, so it gives no air jump.
        numberOfJumpLeft = numberOfJumpMax;
        return;
    }

    numberOfJumpLeft -= 1;
    if (numberOfJumpLeft < 1) return;
    if (auto* animator = anim.get()) animator->SetTrigger("doubleJump");
    velocity.y = minJumpVelocity;  // an air jump is a short jump
    placeEffect(JumpEffect);
    SoundManager::PlaySfx(jumpSound, jumpSoundVolume);
}

void Player::JumpOff() {
    // Letting go early cuts the rise: with a minimum of 8, a speed of 15 drops to 8, while 5 or a
    // fall stays as it is. An air jump starts at the minimum, so it cannot be shortened.
    if (velocity.y > minJumpVelocity) velocity.y = minJumpVelocity;
}

// ---- facing, stun, pushes ----------------------------------------------------------------------

void Player::Flip() {
    // The sign of scale.x is the facing itself and isFacingRight mirrors it, so both must change
    // together.
    if (wallSliding || forceStannding) return;
    Vec3 scale = transform().localScale();
    scale.x = -scale.x;
    transform().setLocalScale(scale);
    isFacingRight = scale.x > 0;
}

void Player::ForceStanding(float delay) {
    // Stops the earlier stand first; otherwise its end would clear forceStannding while the new
    // delay is still running.
    if (ForceStandingCoDo) StopRoutine(ForceStandingCoDo);
    ForceStandingCoDo = StartRoutine(ForceStandingCo(delay));
}

engine::Routine Player::ForceStandingCo(float delay) {
    // Held keys write input again on the next frame, so this alone does not stop the character;
    // LateUpdate() keeps velocity.x at 0 for as long as the flag is set.
    input.x = 0;
    forceStannding = true;
    velocity.x = 0;
    co_await engine::WaitSeconds{delay};
    forceStannding = false;
}

void Player::SetForce(Vec2 force, bool springPush) {
    // Ordinary pushes are ignored while blinking or in god mode; springs work regardless.
    if (!springPush && (isBlinking || GodMode)) return;
    if (springPush) {
        // A spring forgets the fall so far, so it does not count towards a hard landing, and
        // refills the jumps as a ground jump does.
        fd_timeCounter = 0;
        numberOfJumpLeft = numberOfJumpMax;
    }
    velocity = {force.x, force.y, 0};
}

void Player::AddForce(Vec2 force) { velocity += Vec3{force.x, force.y, 0}; }

// Called by name after a delay, from a wall jump or when a slide times out. It re-arms both flags,
// since a slide needs the two together.
void Player::AllowCheckWall() {
    allowCheckWall = true;
    firstContactWall = true;
}

// Reports the contacts of the last Move(), not a fresh test; without a controller the character
// counts as airborne.
bool Player::isGrounded() const {
    const Controller2D* mover = controller.get();
    return mover && mover->collisions.below;
}

// ---- animation ---------------------------------------------------------------------------------

void Player::HandleAnimation() {
    engine::Animator* animator = anim.get();
    if (!animator) return;
    animator->SetFloat("speed", std::fabs(velocity.x));
    animator->SetFloat("height_speed", velocity.y);
    animator->SetBool("isGrounded", isGrounded());
    animator->SetBool("isWall", wallSliding);
    animator->SetBool(doggeCanMakeDamage ? "isDoggingSkill" : "isDogging", isDogging);
}

void Player::ResetAnimation() {
    engine::Animator* animator = anim.get();
    if (!animator) return;
    animator->SetFloat("speed", 0);
    animator->SetFloat("height_speed", 0);
    animator->SetBool("isGrounded", true);
    animator->SetBool("isWall", false);
    animator->SetTrigger("reset");
}

// ---- frame update ------------------------------------------------------------------------------

void Player::Update() {
    if (isFrozen) return;
    Controller2D* mover = controller.get();
    if (!mover) return;
    float dt = engine().time.deltaTime;

    HandleInput();
    HandleAnimation();

    const CollisionInfo& collisions = mover->collisions;  // of the previous frame's move
    float targetVelocityX = (forceRunning ? 1.0f : input.x) * moveSpeed * mulSpeedc;
    velocity.x = engine::math::smoothDamp(velocity.x, targetVelocityX, velocityXSmoothing,
                                          collisions.below ? accelerationTimeGrounded : accelerationTimeAirborne, dt);
    // Added on the ground too; LateUpdate() zeroes velocity.y after a floor contact, so it does
    // not build up while standing.
    velocity.y += gravity * dt;

    // The flag makes the sound and effect play once per landing and is re-armed when the ground is
    // left.
    if (collisions.below && !isPlayedLandSound) {
        isPlayedLandSound = true;
        SoundManager::PlaySfx(landSound, landSoundVolume);
        placeEffect(landingFX);
    } else if (!collisions.below && isPlayedLandSound) {
        isPlayedLandSound = false;
    }

    // While god mode, blinking or a pause lasts, the layer is left as it stands.
    if (!GodMode && !isBlinking && isPlaying) {
        // A dash over objects passes through enemies; one that meets them keeps the layer.
        if (!isDogging) sceneObject().layer = engine::ProjectSettings::active().layer("Player");
        else if (doggeType == DoggeType::OverObject) sceneObject().layer = engine::ProjectSettings::active().layer("IgnoreAll");
    }

    if (collisions.above) CheckBlock();

    const DefaultValue* defaults = DefaultValue::Instance.get();
    if (isHoldNormalBullet && defaults && defaults->normalBulletType == DefaultValue::NormalBulletType::HoldShooting)
        RangeAttack(false);  // held fire; the weapon paces the throws
}

// ---- late update -------------------------------------------------------------------------------

void Player::LateUpdate() {
    if (isFrozen) return;
    Controller2D* mover = controller.get();
    if (!mover) return;
    float dt = engine().time.deltaTime;

    // When the dash step returns false the rest of the frame is skipped, including the move and
    // the camera.
    if (isDogging && !DoggeStep(dt)) return;
    // Has to precede Move(): it caps the falling speed that this frame's move will use.
    if (!isDead) CheckWall();
    if (wallSliding && !isDogging) velocity.x = 0;  // the slide is purely vertical

    CameraFollow* camera = need(CameraFollow::Instance, "CameraFollow");
    const RaycastOrigins& corners = mover->raycastOrigins;
    if (camera) {
        // Only movement further out is stopped, so a character beyond the edge can still walk back
        // in.
        if ((corners.bottomLeft.x < camera->_min.x && velocity.x < 0) ||
            (corners.bottomRight.x > camera->_max.x && velocity.x > 0))
            velocity.x = 0;
    }
    if (forceStannding) velocity.x = 0;
    if (camera && corners.bottomLeft.y < camera->_min.y) {
        // Fallen below the level: reported on every such frame; the level controller ignores repeats.
        if (auto* level = need(GameManager::Instance, "GameManager")) level->GameOver(false);
    }

    mover->Move(velocity * dt, isDogging ? doggeDirection : input, false);
    if (!isDead && camera) camera->DoFollowPlayer();

    const CollisionInfo& collisions = mover->collisions;
    // Without this, gravity would pile up while standing, and a jump would hang under a ceiling
    // until gravity had used up its speed.
    if (collisions.above || collisions.below) velocity.y = 0;
    if (collisions.below) {
        allowCheckWall = true;
        firstContactWall = true;
        allowGrapNextWall = false;
        numberOfJumpLeft = 0;
        timeToWallUnstick = 0;
        CheckBelow();
        // Compared before the reset below, so the length of the fall that just ended decides. With
        // fd_TimeToActive at 1, a fall of 1.2 seconds shakes and one of 0.8 does not.
        if (fd_timeCounter >= fd_TimeToActive) DoIdleAndShake();
        fd_timeCounter = 0;
    } else if (fb_useFallingDown) {
        // Only an unbroken fall counts: rising, sliding on a wall or dashing starts the time again
        // from zero.
        if (velocity.y < 0 && !wallSliding && !isDogging) fd_timeCounter += dt;
        else fd_timeCounter = 0;
    }

    if (isDogging && doggeCanMakeDamage) DoggeHitTest();
    lastPosX = transform().position().x;
}

// ---- walls -------------------------------------------------------------------------------------

void Player::CheckWall() {
    // The slide is decided anew each frame, so every early return below ends it.
    wallSliding = false;
    if (isDogging) return;
    const Controller2D* mover = controller.get();
    if (!mover) return;
    const CollisionInfo& collisions = mover->collisions;
    // No sliding on what gives way or moves about.
    if (const engine::Collider* touched = collisions.ClosestHit.collider.get()) {
        const engine::SceneObject& o = touched->sceneObject();
        if (o.GetComponent<Bridge>() || o.GetComponent<SimpleGravityObject>()) return;
    }
    if (!allowCheckWall) return;

    auto stopSlideSound = [this] {
        if (auto* sound = soundFx.get(); sound && sound->isPlaying()) sound->Stop();
    };
    auto probe = [this](const Marker& marker) {
        const engine::SceneObject* from = marker.get();
        if (!from) {
            warnOnce("the Player has no checkWallUp / checkWallDown marker; it cannot slide on walls");
            return false;
        }
        return engine::PhysicsWorld::of(engine())
            .raycast(from->transform().position().xy(), {static_cast<float>(wallDirX), 0}, kWallProbeLength, wallLayer,
                     kSolidOnly)
            .has_value();
    };

    wallDirX = collisions.left ? -1 : collisions.right ? 1 : 0;
    bool mayCling = wallDirX != 0;
    if (wallDirX == 0) {
        stopSlideSound();
    } else if (timeToWallUnstick <= 0) {
        bool facesWall = (wallDirX == -1 && !isFacingRight) || (wallDirX == 1 && isFacingRight);
        bool steersIn = input.x == static_cast<float>(wallDirX) || allowGrapNextWall;
        // firstContactWall allows one cling per contact: it goes false when the slide starts and
        // returns on landing, on leaving the wall or through AllowCheckWall().
        mayCling = allowSlideWall && facesWall && steersIn && !collisions.below && velocity.y < 0 && firstContactWall;
        if (!mayCling) stopSlideSound();
    }

    if (mayCling) {
        // Both markers must see the wall, so the slide ends at its upper or lower edge. The reset
        // lets a new one start as soon as both rays hit again.
        if (!probe(checkWallUp) || !probe(checkWallDown)) {
            allowCheckWall = true;
            firstContactWall = true;
            wallSliding = false;
            timeToWallUnstick = 0;
        } else {
            firstContactWall = false;
            wallSliding = true;
            if (auto* sound = soundFx.get(); sound && !sound->isPlaying()) sound->Play();
            if (timeToWallUnstick <= 0) {
                timeToWallUnstick = wallStickTime;  // first frame of the slide: no cap yet
            } else {
                velocityXSmoothing = 0;
                float cap;
                if (input.x == static_cast<float>(wallDirX)) {
                    cap = wallSlideSpeedHold;
                    timeToWallUnstick = wallStickTime;
                } else if (input.x != 0) {
                    cap = wallSlideSpeedLookOtherSide;
                    timeToWallUnstick = wallStickTime;
                } else {
                    // Only time without horizontal input drains the grip; steering either way
                    // refills it. With wallStickTime at 0.25 and frames of 0.02 seconds, the
                    // character lets go on the 13th such frame.
                    timeToWallUnstick -= engine().time.deltaTime;
                    if (timeToWallUnstick <= 0) {
                        // Clung long enough without steering: let go and turn away.
                        wallSliding = false;
                        // firstContactWall is still false here, which prevents a new cling to the
                        // same wall until this call, a landing or the loss of contact.
                        Invoke("AllowCheckWall", 0.2f);
                        Flip();
                    }
                    cap = wallSlideSpeedNoHold;
                }
                // Limits only the fall: with a cap of 3, a speed of -7 becomes -3 and -1 stays.
                if (velocity.y < -cap) velocity.y = -cap;
            }
        }
    }

    // No contact on the side given by faceDir means the wall has ended, so the slide stops and the
    // next contact counts as a first one.
    if ((!collisions.left && collisions.faceDir == -1) || (!collisions.right && collisions.faceDir == 1)) {
        allowCheckWall = true;
        firstContactWall = true;
        wallSliding = false;
    }
}

// ---- what the character stands on or bumps -------------------------------------------------

void Player::CheckBelow() {
    const Controller2D* mover = controller.get();
    if (!mover) return;
    const engine::Collider* ground = mover->collisions.ClosestHit.collider.get();
    if (!ground) return;
    // Reached on every frame with ground contact, not just on landing, so receivers get the event
    // repeatedly.
    if (auto* standOn = ground->sceneObject().GetComponent<IStandOnEvent>()) standOn->StandOnEvent(sceneObject());
}

void Player::CheckBlock() {
    const Controller2D* mover = controller.get();
    const engine::BoxCollider* box = mover ? mover->boxcollider.get() : nullptr;
    if (!box) return;
    engine::Rect r = box->bounds();
    float top = r.y + r.height;
    engine::LayerMask platform = engine::ProjectSettings::active().mask({"Platform"});
    auto& physics = engine::PhysicsWorld::of(engine());
    // Three rays: an object reached by several is bumped that many times.
    for (float x : {r.x, r.x + r.width * 0.5f, r.x + r.width}) {
        auto hit = physics.raycast({x, top}, {0, 1}, kBlockProbeLength, platform, kSolidOnly);
        if (!hit) continue;
        if (auto* collider = hit->collider.get()) engine().SendMessage(collider->sceneObject(), "BoxHit");
    }
}

// ---- hard landing ----------------------------------------------------------------------------

void Player::DoIdleAndShake() {
    if (auto* animator = anim.get()) animator->SetTrigger("sitDown");
    SoundManager::PlaySfx(fb_sound);
    CameraPlay::EarthQuakeShake(_eqTime, _eqSpeed, _eqSize);
    // Comes from LateUpdate() after the move, so the stand holds the character from the next frame
    // on.
    ForceStanding(fd_timeIdle);
}

// ---- effects -----------------------------------------------------------------------------------

void Player::placeEffect(const Template& effect) {
    if (!effect) return;
    if (auto* fx = SpawnSystemHelper::GetNextObject(effect, true).get()) fx->transform().setPosition(transform().position());
}

}  // namespace game
