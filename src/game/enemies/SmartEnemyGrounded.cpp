/*
 * Runs the enemy in two passes per frame: Update settles facing, waiting and whether the player is
 * noticed, and LateUpdate turns that into velocity, moves the body through Controller2D and then
 * tries an attack. The passes share isWaiting, _direction, enemyState and velocity. Attacks that
 * use an animation set a trigger here, and the Anim methods at the end pass the animation's events
 * on to the attack module. A hit raises isSocking, which holds both passes back until the PushBack
 * routine clears it.
 */
#include "game/enemies/EnemyLinks.hpp"
#include "game/enemies/SmartEnemyGrounded.hpp"

#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/core/GameManager.hpp"
#include "game/enemies/CheckTargetHelper.hpp"
#include "game/enemies/EnemyBomberAttack.hpp"
#include "game/enemies/EnemyCallMinion.hpp"
#include "game/enemies/EnemyMeleeAttack.hpp"
#include "game/enemies/EnemyRangeAttack.hpp"
#include "game/enemies/EnemyThrowAttack.hpp"
#include "game/player/Controller2D.hpp"
#include "game/player/Player.hpp"

namespace game {

DUSK_COMPONENT(SmartEnemyGrounded);

void SmartEnemyGrounded::Describe(engine::TypeBuilder& b) {
    Enemy::Describe(b);
    // AllowCheckAttack must stay registered under exactly this name, because AnimCallMinion
    // schedules it by string.
    b.op("Flip", &SmartEnemyGrounded::Flip)
        .op("CheckAttack", &SmartEnemyGrounded::CheckAttack)
        .op("CallMinion", &SmartEnemyGrounded::CallMinion)
        .op("AllowCheckAttack", &SmartEnemyGrounded::AllowCheckAttack)
        .op("AnimMeleeAttackStart", &SmartEnemyGrounded::AnimMeleeAttackStart)
        .op("AnimMeleeAttackEnd", &SmartEnemyGrounded::AnimMeleeAttackEnd)
        .op("AnimThrow", &SmartEnemyGrounded::AnimThrow)
        .op("AnimShoot", &SmartEnemyGrounded::AnimShoot)
        .op("AnimCallMinion", &SmartEnemyGrounded::AnimCallMinion);
}

void SmartEnemyGrounded::OnEnable() {
    Enemy::OnEnable();
    // A stun whose routine was cut by a deactivation ends with it.
    if (!isDead) isSocking = false;
}

void SmartEnemyGrounded::Start() {
    Enemy::Start();
    if (!enabled()) return;  // the base stopped (no health bar)
    controller = GetComponent<Controller2D>();
    // Taken from the facing here; Flip later reverses both together, so walking direction and
    // facing stay in agreement.
    _direction = {isFacingRight() ? 1.0f : -1.0f, 0};
    isSocking = false;
    isPlaying = true;
    if (auto* mover = controller.get()) mover->collisions.faceDir = 1;
    meleeAttack = GetComponent<EnemyMeleeAttack>();
    rangeAttack = GetComponent<EnemyRangeAttack>();
    throwAttack = GetComponent<EnemyThrowAttack>();
    callMinion = GetComponent<EnemyCallMinion>();
    bomberAttack = GetComponent<EnemyBomberAttack>();
    if (auto* melee = meleeAttack.get())
        if (auto* weapon = melee->MeleeObj.get()) weapon->SetActive(attackType == ATTACKTYPE::MELEE);
}

bool SmartEnemyGrounded::playerIsPlaying() const {
    const GameManager* level = GameManager::Instance.get();
    const Player* player = level ? level->Player() : nullptr;
    return player && player->isPlaying;
}

// A player at exactly the same x is not behind, so the enemy does not keep flipping while aligned
// with it. An unknown player position also gives false.
bool SmartEnemyGrounded::playerBehind() const {
    engine::Vec2 player;
    if (!playerPosition(player)) return false;
    float x = transform().position().x;
    bool right = isFacingRight();
    return (right && player.x < x) || (!right && player.x > x);
}

// A wall in the walking direction, or (unless it may fall) no ground ahead while standing on ground.
bool SmartEnemyGrounded::blockedAhead() const {
    Controller2D* mover = controller.get();
    if (!mover) return false;
    const CollisionInfo& c = mover->collisions;
    if ((_direction.x > 0 && c.right) || (_direction.x < 0 && c.left)) return true;
    // The ledge probe counts only with ground below; otherwise a body in mid-air would be held as
    // if it stood at an edge.
    return !canBeFallDown && c.below && !mover->isGrounedAhead(isFacingRight());
}

void SmartEnemyGrounded::Update() {
    Enemy::Update();
    // Placed before the early return so that the animator is still updated while the enemy is
    // stunned or the player is not playing.
    HandleAnimation();
    // Only the horizontal speed is cleared here; LateUpdate decides what happens to the vertical
    // part.
    if (!isPlaying || isSocking || !playerIsPlaying() || enemyEffect == ENEMYEFFECT::SHOKING) {
        velocity.x = 0;
        return;
    }

    if (!isPlayerDetected) {
        // The probe looks only in the facing direction, so a player behind a patrolling enemy is
        // not noticed through it.
        if (auto* probe = checkTarget.get())
            if (probe->CheckTarget(isFacingRight() ? 1 : -1)) DetectPlayer(delayAttackWhenDetectPlayer);
    }
    engine::Vec2 player;
    if (isPlayerDetected && playerPosition(player) &&
        engine::Vec2::distance(player, transform().position().xy()) > dismissPlayerDistance)
        DismissDetectPlayer();

    // While the enemy follows the player, isWaiting is worked out afresh each frame: it stops at a
    // wall or ledge and moves on once the way is free, without the patrol's pause. The return
    // keeps the patrol code below from turning it away.
    if ((isPlayerDetected && enemyState == ENEMYSTATE::WALK) || allowLookAtPlayer || isParachute) {
        if (playerBehind()) Flip();
        isWaiting = blockedAhead();
        return;
    }

    float dt = engine().time.deltaTime;
    if (isWaiting) {
        waitingTime += dt;
        // A noticed player holds back the patrol turn even when the pause has run out.
        if (waitingTime >= waitingTurn && !isPlayerDetected) {
            waitingTime = 0;
            isWaiting = false;
            Flip();
        }
        return;
    }
    float x = transform().position().x;
    bool right = isFacingRight();
    // Each patrol limit is tested only while facing it. After the turn at the left limit x may
    // still be at or below that limit, but the enemy now faces right and can walk away instead of
    // waiting again.
    if (blockedAhead() ||
        (!isPlayerDetected && ((!right && x <= _patrolLimitLeft) || (right && x > _patrolLimitRight))))
        isWaiting = true;
}

void SmartEnemyGrounded::LateUpdate() {
    const GameManager* level = GameManager::Instance.get();
    if (!level || level->State() != GameState::Playing) return;
    float dt = engine().time.deltaTime;
    Controller2D* mover = controller.get();
    if (!mover) return;

    // Returning before Move suspends gravity too, so a living enemy stunned in mid-air hangs where
    // it is until the stun ends.
    if (!isPlaying || isSocking || enemyEffect == ENEMYEFFECT::SHOKING) {
        if (isDead && dieBehavior == DIEBEHAVIOR::FALLOUT) {
            velocity.y -= 35 * dt;
            transform().translate(velocity * dt);  // through the floor, without collision
        } else {
            velocity = {};
        }
        return;
    }
    if (!playerIsPlaying()) return;

    bool grounded = mover->collisions.below;
    // Waiting stops the body at once, while walking eases toward the target speed, more slowly in
    // the air (0.2) than on the ground (0.1).
    if (isWaiting) velocity.x = 0;
    else
        velocity.x = engine::math::smoothDamp(velocity.x, _direction.x * moveSpeed, velocityXSmoothing, grounded ? 0.1f : 0.2f, dt);
    velocity.y -= gravity * dt;
    // Scaling after gravity in every frame gives a limited fall speed. With a factor of 0.5 and a
    // gravity step of 1, the speed goes 0.5, 0.75, 0.875 and approaches 1.
    if (isParachute) velocity = velocity * parachuteSpeedPercent;
    // Outside WALK, or when frozen, the smoothed speed is dropped at once, so an attacking walker
    // stands still.
    if (!(enemyState == ENEMYSTATE::WALK && enemyEffect != ENEMYEFFECT::FREEZE)) velocity.x = 0;

    // For flying and swimming bodies that noticed the player, each branch replaces the whole
    // velocity, including the gravity added above.
    if (enemyType != ENEMYTYPE::ONGROUND && isPlayerDetected) {
        engine::Vec2 player;
        // Without a player position the body's own position stands in, so the hold point is still
        // defined.
        if (!playerPosition(player)) player = transform().position().xy();
        if (enemyState == ENEMYSTATE::RUSHINTOPLAYER) {
            engine::Vec2 v = rushIntoPlayerDirection * rushIntoPlayerSpeed;
            velocity = {v.x, v.y, 0};
        } else if (enemyState == ENEMYSTATE::WALK) {
            // The hold point lies on the side the enemy comes from: facing right with the player
            // at x 10 and an offset of 2, it is at x 8.
            float side = isFacingRight() ? -1.0f : 1.0f;
            engine::Vec2 hold = player + engine::Vec2{std::fabs(chasingOffset.x) * side, chasingOffset.y};
            engine::Vec2 v = (hold - transform().position().xy()).normalized() * moveSpeed;
            velocity = {v.x, v.y, 0};
            // Attacks open only within 0.3 of the hold point horizontally; the height difference
            // is not considered.
            allowCheckAttack = std::fabs(transform().position().x - hold.x) <= 0.3f;
            // Above the water limit only upward speed is removed, so the swimmer can still dive.
            if (enemyType == ENEMYTYPE::INWATER && transform().position().y > waterLimitUp && velocity.y > 0) velocity.y = 0;
        } else {
            velocity = {};
        }
    }
    if (onlyMoveWhenGrounded && !grounded) velocity.x = 0;

    // Move takes a displacement, hence the frame time. grounded was read before this step, while
    // the checks below read the collision flags again.
    mover->Move(velocity * dt, false);

    // Counts uninterrupted idle standing with a noticed player; moving or leaving IDLE starts the
    // count again from zero.
    if (isPlayerDetected && velocity.x == 0 && enemyState == ENEMYSTATE::IDLE) {
        countingStanding += dt;
        if (countingStanding >= dismissPlayerWhenStandSecond) DismissDetectPlayer();
    } else {
        countingStanding = 0;
    }
    // Without this reset, gravity would pile up while the enemy stands, and it would leave a ledge
    // at a high fall speed.
    if (mover->collisions.above || mover->collisions.below) velocity.y = 0;
    if (mover->collisions.below) Parachute(false);

    if (isPlayerDetected && allowCheckAttack) CheckAttack();
    else throwOnItsOwn();
}

// Serves throwers set to ThrowAuto, which throw whenever the module allows it, with no CheckPlayer
// test. It also runs while no player is noticed.
void SmartEnemyGrounded::throwOnItsOwn() {
    EnemyThrowAttack* thrower = throwAttack.get();
    if (attackType != ATTACKTYPE::THROW || !thrower || thrower->throwAction != EnemyThrowAttack::ThrowAction::ThrowAuto) return;
    if (!thrower->AllowAction()) return;
    SetEnemyState(ENEMYSTATE::ATTACK);
    thrower->Action();
    if (thrower->_Grenade) AnimSetTrigger("throw");
}

// LateUpdate calls this every frame while attacks are allowed, so the pace comes from the module's
// own AllowAction or CanCallMinion.
void SmartEnemyGrounded::CheckAttack() {
    switch (attackType) {
    case ATTACKTYPE::RANGE:
        if (auto* range = rangeAttack.get(); range && range->AllowAction()) {
            SetEnemyState(ENEMYSTATE::ATTACK);
            AnimSetTrigger("shoot");
            // Goes through the override below, so it also clears isWaiting and applies the chosen
            // chase speed again.
            DetectPlayer(0);
        }
        break;
    case ATTACKTYPE::MELEE:
        if (auto* melee = meleeAttack.get(); melee && melee->AllowAction()) {
            if (melee->CheckPlayer(isFacingRight())) {
                SetEnemyState(ENEMYSTATE::ATTACK);
                melee->Action();
                AnimSetTrigger("melee");
            } else if (enemyState == ENEMYSTATE::ATTACK) {
                // Walkers move only in WALK, so without this step one whose player left melee
                // reach would stand in ATTACK instead of following.
                SetEnemyState(ENEMYSTATE::WALK);
            }
        }
        break;
    case ATTACKTYPE::THROW:
        if (auto* thrower = throwAttack.get(); thrower && thrower->AllowAction()) {
            // The state is set before the check, so a failed CheckPlayer finds ATTACK below and
            // returns the enemy to WALK.
            SetEnemyState(ENEMYSTATE::ATTACK);
            if (thrower->CheckPlayer()) {
                thrower->Action();
                if (thrower->_Grenade) AnimSetTrigger("throw");
            } else if (enemyState == ENEMYSTATE::ATTACK) {
                SetEnemyState(ENEMYSTATE::WALK);
            }
        }
        break;
    case ATTACKTYPE::CALLMINION:
        if (auto* summoner = callMinion.get(); summoner && summoner->CanCallMinion()) CallMinion();
        break;
    case ATTACKTYPE::BOMBER:
        if (auto* bomber = bomberAttack.get()) bomber->Attack();
        break;
    case ATTACKTYPE::NONE: break;
    }
}

// Blocks further attack checks until AnimCallMinion has run and its two-second timer calls
// AllowCheckAttack, so one summon is not requested again each frame.
void SmartEnemyGrounded::CallMinion() {
    AnimSetTrigger("callMinion");
    SetEnemyState(ENEMYSTATE::ATTACK);
    allowCheckAttack = false;
}

void SmartEnemyGrounded::HandleAnimation() {
    AnimSetFloat("speed", std::fabs(velocity.x));
    AnimSetBool("isRunning", std::fabs(velocity.x) > walkSpeed);
}

void SmartEnemyGrounded::Flip() {
    _direction = -_direction;
    face(!isFacingRight());
}

void SmartEnemyGrounded::DetectPlayer(float delayChase) {
    isWaiting = false;
    Enemy::DetectPlayer(delayChase);
    switch (detectPlayerAct) {
    case DETECTPLAYER::WalkAndCheckAttack: moveSpeed = walkSpeed; break;
    case DETECTPLAYER::RunAndCheckAttack: moveSpeed = runSpeed; break;
    // Turns the regular attack checks off; in RUSHINTOPLAYER the body itself is driven along
    // rushIntoPlayerDirection.
    case DETECTPLAYER::RushIntoPlayer: allowCheckAttack = false; break;
    case DETECTPLAYER::Alarm: engine::Log::warning("No set Alarm"); break;
    }
}

void SmartEnemyGrounded::DismissDetectPlayer() {
    Enemy::DismissDetectPlayer();
    switch (dismissDetectPlayerAct) {
    case DISMISSDETECTPLAYER::WalkAndPatrol: moveSpeed = walkSpeed; break;
    case DISMISSDETECTPLAYER::RunAndPatrol: moveSpeed = runSpeed; break;
    // With zero speed the enemy stays put until a later detection selects walking or running.
    case DISMISSDETECTPLAYER::Stand: moveSpeed = 0; break;
    }
}

void SmartEnemyGrounded::Parachute(bool openParachute) {
    isParachute = openParachute;
    if (auto* canopy = parachuteObj.get()) canopy->SetActive(openParachute);
}

void SmartEnemyGrounded::Hit() {
    if (!isPlaying) return;
    Enemy::Hit();
    // The base call may have killed the enemy; a dead one gets neither the hit animation nor a
    // stun.
    if (isDead) return;
    AnimSetTrigger("hit");
    if (enemyState == ENEMYSTATE::EATING) {
        SetEnemyState(ENEMYSTATE::WALK);
        AnimSetBool("eating", false);
    }
    StartRoutine(PushBack(sockingTime));
}

// The force is ignored: the enemy is stunned for timeShocking rather than pushed.
void SmartEnemyGrounded::KnockBack(engine::Vec2) { StartRoutine(PushBack(timeShocking)); }

engine::Routine SmartEnemyGrounded::PushBack(float delay) {
    isSocking = true;
    if (isDead) {
        Die();
        co_return;
    }
    co_await engine::WaitSeconds{delay};
    if (isDead) co_return;  // no pending routine changes a dead enemy
    velocity = {};
    isSocking = false;
    isPlaying = true;
}

void SmartEnemyGrounded::Die() {
    if (isDead) return;
    Enemy::Die();
    // Drops pending scheduled calls such as AllowCheckAttack, so none arrives after death.
    CancelInvoke();
    EnemyLinks::disableBoxColliders(sceneObject());
    // A frozen enemy vanishes at once, with no death animation and no removal timer.
    if (enemyEffect == ENEMYEFFECT::FREEZE) {
        sceneObject().SetActive(false);
        return;
    }
    AnimSetTrigger("die");
    if (enemyEffect != ENEMYEFFECT::BURNING) {
        // Must come before StartRoutine, or it would cancel the removal just scheduled. A burning
        // enemy skips this block, so its running routines continue.
        StopAllRoutines();
        StartRoutine(DisableEnemy(2));
    }
}

engine::Routine SmartEnemyGrounded::DisableEnemy(float delay) {
    co_await engine::WaitSeconds{delay};
    removeSelf();
}

// ---- animation events ------------------------------------------------------------------------------

void SmartEnemyGrounded::AnimMeleeAttackStart() {
    if (auto* melee = meleeAttack.get()) melee->Check4Hit();
}
void SmartEnemyGrounded::AnimMeleeAttackEnd() {
    if (auto* melee = meleeAttack.get()) melee->EndCheck4Hit();
}
void SmartEnemyGrounded::AnimThrow() {
    // Uses the facing at the moment of the animation event, so a turn made after the trigger still
    // counts.
    if (auto* thrower = throwAttack.get()) thrower->Throw(isFacingRight());
}
void SmartEnemyGrounded::AnimShoot() {
    if (auto* range = rangeAttack.get()) range->Shoot(isFacingRight());
}
void SmartEnemyGrounded::AnimCallMinion() {
    if (auto* summoner = callMinion.get()) summoner->CallMinion(isFacingRight());
    Invoke("AllowCheckAttack", 2);
}

}  // namespace game
