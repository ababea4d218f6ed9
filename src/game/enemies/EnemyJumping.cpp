/*
 * Moves an enemy by a loop between a routine and the animation. JumpCo sets the jump trigger,
 * AnimJump turns the animation's event into a launch velocity, and LateUpdate applies gravity and
 * moves the body through the controller. The controller's collision flags then tell JumpCo that
 * the body has left the ground and come down again, after which it pauses and repeats.
 */
#include "game/enemies/EnemyJumping.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/enemies/EnemyLinks.hpp"
#include "game/player/Controller2D.hpp"

namespace game {

DUSK_COMPONENT(EnemyJumping);

void EnemyJumping::Describe(engine::TypeBuilder& b) {
    Enemy::Describe(b);
    b.field("jumpForce", &EnemyJumping::jumpForce)
        .field("moveRightFirst", &EnemyJumping::moveRightFirst)
        .field("jumpSound", &EnemyJumping::jumpSound)
        .field("waitMin", &EnemyJumping::waitMin)
        .field("waitMax", &EnemyJumping::waitMax)
        .op("AnimJump", &EnemyJumping::AnimJump);
}

void EnemyJumping::Start() {
    Enemy::Start();
    if (!enabled()) return;  // a set-up error stopped it
    direction = {moveRightFirst ? 1.0f : -1.0f, 0};
    face(direction.x > 0);
    started_ = true;
    StartRoutine(JumpCo());
}

// A deactivation ends the hop routine; a living hopper starts hopping again when it comes back.
void EnemyJumping::OnEnable() {
    Enemy::OnEnable();
    if (!routinesCut_) return;
    routinesCut_ = false;
    if (!isDead) StartRoutine(JumpCo());
}

// Switching off just the component leaves routinesCut_ alone, so OnEnable then starts no second
// JumpCo.
void EnemyJumping::OnDisable() {
    if (started_ && !sceneObject().activeInHierarchy()) routinesCut_ = true;
}

engine::Routine EnemyJumping::JumpCo() {
    for (;;) {
        AnimSetTrigger("jump");
        // Take-off is awaited before landing: the body still stands on the ground when the trigger
        // is set, so a landing test here would pass at once. A missing controller passes both
        // waits.
        co_await engine::WaitUntil{[this] {
            const Controller2D* mover = controller.get();
            return !mover || !mover->collisions.below;
        }};
        co_await engine::WaitUntil{[this] {
            const Controller2D* mover = controller.get();
            return !mover || mover->collisions.below;
        }};
        co_await engine::WaitSeconds{engine().random.range(waitMin, waitMax)};
    }
}

void EnemyJumping::AnimJump() {
    if (isDead) return;
    // There is one flip per take-off even when both sides touch: from direction 1, a wall gives -1
    // and the default jumpForce launches at (-6, 8).
    if (const Controller2D* mover = controller.get())
        if (metWall_ || mover->collisions.left || mover->collisions.right) direction = -direction;
    metWall_ = false;
    face(direction.x > 0);
    velocity = {direction.x * jumpForce.x, jumpForce.y, 0};
    SoundManager::PlaySfx(jumpSound);
}

void EnemyJumping::LateUpdate() {
    Controller2D* mover = controller.get();
    if (!mover) return;
    float dt = engine().time.deltaTime;
    velocity.y -= gravity * dt;
    mover->Move(velocity * dt, false);
    metWall_ = metWall_ || mover->collisions.left || mover->collisions.right;
    // Contact above clears the sideways speed too, so a hop that meets a ceiling falls straight
    // down from there.
    if (mover->collisions.above || mover->collisions.below) velocity = {};
    AnimSetBool("isGrounded", mover->collisions.below);
}

void EnemyJumping::Die() {
    if (isDead) return;
    Enemy::Die();
    StopAllRoutines();
    EnemyLinks::disableHitColliders(sceneObject());  // a body neither hurts nor catches darts
    // Removed like the grounded enemies: a body left behind would catch darts and hold a wave open.
    removeSelf(2);
}

}  // namespace game
