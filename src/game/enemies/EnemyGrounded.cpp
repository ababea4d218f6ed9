/*
 * Splits a walking enemy's frame in two: Update decides on turns and attacks, and LateUpdate moves
 * the body through the Controller2D. The halves meet in velocity, _direction and the state flags,
 * which the melee and stun routines also use to hold the enemy still. Until StartCo sets
 * isPlaying, neither half acts on a living enemy. Shots and summoned objects take two steps, an
 * animation trigger first and the object when AnimFire or AnimSpawn is called. A hit ends either
 * in a timed stun or in Dead, which stops the routines and picks how the body goes.
 */
#include "game/enemies/EnemyGrounded.hpp"

#include <cmath>

#include "engine/content/ProjectSettings.hpp"  // layer masks in content
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Body.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/common/CloneStock.hpp"
#include "game/common/SpawnSystemHelper.hpp"
#include "game/core/GameManager.hpp"
#include "game/enemies/CheckTargetHelper.hpp"
#include "game/enemies/EnemyLinks.hpp"
#include "game/enemies/EnemySpawnItem.hpp"
#include "game/enemies/HealthBarEnemyNew.hpp"
#include "game/enemies/SmartProjectileAttack.hpp"
#include "game/player/Controller2D.hpp"
#include "game/player/Player.hpp"
#include "game/player/Projectile.hpp"
#include "game/world/SimplePathedMoving.hpp"

namespace game {

DUSK_COMPONENT(EnemyGrounded);

// What it clones in play is made with the level.
void EnemyGrounded::Reserve() {
    // Shots and grenades can overlap in flight, so kShotsInFlight of each are requested, while
    // BonusItem is taken once, in Dead. spawnObj is not requested because AnimSpawn instantiates
    // it directly.
    CloneStock& stock = CloneStock::of(engine());
    stock.want(rangeprojectile, EnemyLinks::kShotsInFlight);
    stock.want(_Grenade, EnemyLinks::kShotsInFlight);
    stock.want(BonusItem, 1);
}

void EnemyGrounded::Describe(engine::TypeBuilder& b) {
    // Lists the settings and leaves out run state such as currentHealth, limitLeft and isWaiting,
    // which play fills in. The two pooled effects are the ones fetched through SpawnSystemHelper
    // instead of CloneStock. The op name DestroyObject has to match the string that Dead gives to
    // Invoke.
    b.field("gravity", &EnemyGrounded::gravity)
        .field("moveSpeed", &EnemyGrounded::moveSpeed)
        .field("waitingTurn", &EnemyGrounded::waitingTurn)
        .field("sockingTime", &EnemyGrounded::sockingTime)
        .field("BonusItem", &EnemyGrounded::BonusItem)
        .field("HurtEffect", &EnemyGrounded::HurtEffect).pooled()
        .field("DestroyEffect", &EnemyGrounded::DestroyEffect).pooled()
        .field("canBeFallDown", &EnemyGrounded::canBeFallDown)
        .field("dieBehavior", &EnemyGrounded::dieBehavior)
        .field("health", &EnemyGrounded::health)
        .field("healthBarOffset", &EnemyGrounded::healthBarOffset)
        .field("doPatrol", &EnemyGrounded::doPatrol)
        .field("localLimitLeft", &EnemyGrounded::localLimitLeft)
        .field("localLimitRight", &EnemyGrounded::localLimitRight)
        .field("attackType", &EnemyGrounded::attackType)
        .field("attackOnStart", &EnemyGrounded::attackOnStart)
        .field("checkTargetHelper", &EnemyGrounded::checkTargetHelper)
        .field("attackRate", &EnemyGrounded::attackRate)
        .field("meleePoint", &EnemyGrounded::meleePoint)
        .field("meleeAttackZone", &EnemyGrounded::meleeAttackZone)
        .field("meleeAttackCheckPlayer", &EnemyGrounded::meleeAttackCheckPlayer)
        .field("meleeDamage", &EnemyGrounded::meleeDamage)
        .field("rangePoint", &EnemyGrounded::rangePoint)
        .field("rangeprojectile", &EnemyGrounded::rangeprojectile)
        .field("bulletDamage", &EnemyGrounded::bulletDamage)
        .field("bulletSpeed", &EnemyGrounded::bulletSpeed)
        .field("angleThrow", &EnemyGrounded::angleThrow)
        .field("throwForce", &EnemyGrounded::throwForce)
        .field("throwPosition", &EnemyGrounded::throwPosition)
        .field("_Grenade", &EnemyGrounded::_Grenade)
        .field("spawnPoint", &EnemyGrounded::spawnPoint)
        .field("spawnObj", &EnemyGrounded::spawnObj)
        .field("maxSpawnActive", &EnemyGrounded::maxSpawnActive)
        .field("soundRangAttack", &EnemyGrounded::soundRangAttack)
        .field("soundSpawnttack", &EnemyGrounded::soundSpawnttack)
        .field("hurtSound", &EnemyGrounded::hurtSound)
        .field("hurtSoundVolume", &EnemyGrounded::hurtSoundVolume)
        .field("deadSound", &EnemyGrounded::deadSound)
        .field("deadSoundVolume", &EnemyGrounded::deadSoundVolume)
        .op("Flip", &EnemyGrounded::Flip)
        .op("FireProjectile", &EnemyGrounded::FireProjectile)
        .op("DestroyObject", &EnemyGrounded::DestroyObject)
        .op("AnimFire", &EnemyGrounded::AnimFire)
        .op("AnimSpawn", &EnemyGrounded::AnimSpawn)
        .op("IOnStopMovingOn", &EnemyGrounded::IOnStopMovingOn)
        .op("IOnStopMovingOff", &EnemyGrounded::IOnStopMovingOff);
}

void EnemyGrounded::Start() { StartRoutine(StartCo()); }

engine::Routine EnemyGrounded::StartCo() {
    controller = GetComponent<Controller2D>();
    animator = GetComponent<engine::Animator>();
    // A helper set through the field wins; the lookup on this object is only the fallback.
    if (!checkTargetHelper) checkTargetHelper = GetComponent<CheckTargetHelper>();
    if (attackType == WeaponsType::FireProjectileObj) {
        smartProjectileAttack = GetComponent<SmartProjectileAttack>();
        if (!smartProjectileAttack)
            engine::Log::error(sceneObject().name + ": EnemyGrounded set to FireProjectileObj has no SmartProjectileAttack");
    }
    currentHealth = health;
    healthBar = HealthBarEnemyNew::Create(sceneObject(), healthBarOffset);
    // Leaving here keeps isPlaying false, so even if the component is enabled again Update returns
    // at once.
    if (!healthBar) {
        setEnabled(false);
        co_return;
    }
    _direction = {isFacingRight() ? 1.0f : -1.0f, 0};
    // The counter starts full, so the first attack also waits: with attackRate 2 nothing is used
    // during the first two seconds.
    attackRateCounter = attackRate;
    float x = transform().position().x;
    // The limits are fixed world positions taken from the starting point: at x = 10 with both
    // distances 3, the patrol runs from 7 to 13. Moving the enemy later does not move them.
    limitLeft = x - localLimitLeft;
    limitRight = x + localLimitRight;
    isPlaying = true;
    isSocking = false;
    co_await engine::EndOfFrame{};
    if (auto* mover = controller.get()) mover->collisions.faceDir = -1;
}

bool EnemyGrounded::isFacingRight() const { return transform().right().x > 0; }

// Direction and rotation must change together, since movement reads _direction while isFacingRight
// reads the transform. The half turn about y mirrors the right vector and leaves localScale
// untouched.
void EnemyGrounded::Flip() {
    _direction = -_direction;
    transform().setLocalRotation(engine::Quat::angleAxis(isFacingRight() ? 180.0f : 0.0f, {0, 1, 0}));
}

bool EnemyGrounded::playerIsPlaying() const {
    const GameManager* level = GameManager::Instance.get();
    const Player* player = level ? level->Player() : nullptr;
    return player && player->isPlaying;
}

// No ground on the side of the horizontal velocity (standing still counts as moving left).
bool EnemyGrounded::groundAheadMissing() const {
    Controller2D* mover = controller.get();
    // With no controller the answer is false, so a missing mover is not taken for a ledge.
    return mover && !mover->isGrounedAhead(velocity.x > 0);
}

void EnemyGrounded::Update() {
    if (!isPlaying || isStop) return;
    if (auto* a = animator.get()) a->SetFloat("speed", std::fabs(velocity.x));
    if (auto* bar = healthBar.get()) {
        engine::Vec3 s = bar->transform().localScale();
        // Only the sign of the bar's x scale follows this object; its size is kept. A bar at -0.5
        // becomes 0.5 when the enemy's own x scale is positive.
        float magnitude = std::fabs(s.x);
        bar->transform().setLocalScale({transform().localScale().x > 0 ? magnitude : -magnitude, s.y, s.z});
    }
    float dt = engine().time.deltaTime;
    // The cooldown runs on through a stun or while the player is out of play, because it is
    // counted before that check. It stands still whenever isPlaying is false or isStop is true.
    attackRateCounter -= dt;
    if (isSocking || !playerIsPlaying()) {
        velocity.x = 0;
        return;
    }

    Controller2D* mover = controller.get();
    // Turning is delayed: LateUpdate holds x speed at zero until waitingTurn has passed, then Flip
    // runs. The obstacle test is skipped in that frame, which lets LateUpdate build speed in the
    // new direction before groundAheadMissing reads its sign.
    if (isWaiting) {
        waitingTime += dt;
        if (waitingTime >= waitingTurn) {
            waitingTime = 0;
            isWaiting = false;
            Flip();
        }
    } else if (mover) {
        const CollisionInfo& c = mover->collisions;
        float x = transform().position().x;
        // Walls and limits count only on the side the enemy is heading for. At x = 13.1 with
        // limitRight 13 it waits and turns left, and the same limit then no longer holds it,
        // though it is still outside. The ledge test needs ground below, so being in the air does
        // not trigger a turn.
        if ((_direction.x > 0 && c.right) || (_direction.x < 0 && c.left) ||
            (!canBeFallDown && c.below && groundAheadMissing()) ||
            (doPatrol && ((_direction.x > 0 && x > limitRight) || (_direction.x < 0 && x < limitLeft))))
            isWaiting = true;
    }

    // This mode attacks without looking for anyone. isDetectingPlayer is not set here, so the
    // enemy keeps walking between attacks, whereas a sighting in the other branch halts it in
    // LateUpdate.
    if (attackOnStart) {
        DoAttack(nullptr);
    } else if (attackType != WeaponsType::None && !isSocking) {
        engine::SceneObject* seen = nullptr;
        // The probe gets the heading as 1 or -1, so the search follows Flip.
        if (auto* probe = checkTargetHelper.get()) seen = probe->CheckTarget(static_cast<int>(_direction.x));
        isDetectingPlayer = seen != nullptr;
        if (seen) DoAttack(seen);
    }
}

void EnemyGrounded::DoAttack(engine::SceneObject* target) {
    // Called on every active frame; this gate turns those calls into one attack per attackRate.
    // Each case restarts the counter itself, because not every attempt leads to an attack.
    if (attackRateCounter > 0) return;
    switch (attackType) {
    case WeaponsType::Melee:
        StartRoutine(CheckMeleeAttack(meleeAttackCheckPlayer));
        attackRateCounter = attackRate;
        break;
    case WeaponsType::Fire:
        FireProjectile();
        attackRateCounter = attackRate;
        break;
    case WeaponsType::Throw:
        ThrowGrenade();
        attackRateCounter = attackRate;
        break;
    case WeaponsType::FireProjectileObj:
        // The shooter keeps its own rate.
        if (auto* shooter = smartProjectileAttack.get()) shooter->Shoot(target);
        break;
    case WeaponsType::Spawn:
        // A refused spawn leaves the counter expired, so the next call tries again at once.
        if (SpawnObject()) attackRateCounter = attackRate;
        break;
    case WeaponsType::None: break;
    }
}

// Clearing isPlaying freezes both Update and LateUpdate, and with them the cooldown. With
// attackRate 2 and a delay of 0.1, a miss therefore costs about 2.1 seconds until the next strike,
// and a hit about 4.1, because the pause after the hit comes before the cooldown resumes.
engine::Routine EnemyGrounded::CheckMeleeAttack(float delay) {
    if (auto* a = animator.get()) a->SetTrigger("attack");
    isPlaying = false;
    co_await engine::WaitSeconds{delay};
    // A hit taken during the wind-up cancels the strike. isPlaying has to be restored on this way
    // out too.
    if (isSocking) {
        isPlaying = true;
        co_return;
    }
    const GameManager* level = GameManager::Instance.get();
    engine::LayerMask players = level ? level->playerLayer : engine::LayerMask{};
    const engine::SceneObject* point = meleePoint.get();
    engine::Vec2 centre = (point ? point->transform() : transform()).position().xy();
    // The circle is tested once, after the delay, so a player who has left the zone by then is not
    // hurt. Without a meleePoint it is centred on the enemy itself.
    if (auto hit = engine::PhysicsWorld::of(engine()).overlapCircle(centre, meleeAttackZone, players)) {
        engine::Collider* collider = hit->collider.get();
        // The receiver may sit on a parent of the collider's object. A collider with no receiver
        // counts as a miss and skips the long pause.
        if (auto* receiver = collider ? collider->sceneObject().GetComponentInParent<ICanTakeDamage>() : nullptr) {
            receiver->TakeDamage(meleeDamage, {0, 0}, &sceneObject(), {0, 0, 0});
            co_await engine::WaitSeconds{attackRate};
        }
    }
    isPlaying = true;
}

// Only the animation starts here; the projectile is created in AnimFire, so the shot leaves in
// step with the throw.
void EnemyGrounded::FireProjectile() {
    if (auto* a = animator.get()) a->SetTrigger("throw");
}

void EnemyGrounded::AnimFire() {
    if (!rangeprojectile) return;
    const engine::SceneObject* point = rangePoint.get();
    engine::Vec3 at = (point ? point->transform() : transform()).position();
    // The aim is read at this moment from _direction, not when the attack was chosen. If no clone
    // comes back, there is neither a shot nor a sound.
    engine::SceneObject* shot = CloneStock::of(engine()).take(rangeprojectile, at, engine::Quat::identity());
    if (!shot) return;
    if (auto* projectile = shot->GetComponent<Projectile>())
        projectile->Initialize(&sceneObject(), _direction, {0, 0}, false, false, bulletDamage, bulletSpeed);
    SoundManager::PlaySfx(soundRangAttack);
}

// Unlike a shot, the grenade is released at once and the animation is triggered afterwards, and
// only if a clone was obtained.
void EnemyGrounded::ThrowGrenade() {
    const engine::SceneObject* point = throwPosition.get();
    engine::Vec3 at = (point ? point->transform() : transform()).position();
    engine::SceneObject* bomb = CloneStock::of(engine()).take(_Grenade, at, engine::Quat::identity());
    if (!bomb) return;
    engine::SceneObject& made = *bomb;
    // The angle is mirrored for the left side: 60 stays 60 facing right and becomes 120 facing
    // left. Force is applied along the rotated right vector, so a throwForce of 300 gives about
    // (150, 260) or (-150, 260), which is why the rotation comes first.
    made.transform().setEulerAngles({0, 0, isFacingRight() ? angleThrow : 180 - angleThrow});
    if (auto* body = made.GetComponent<engine::Body>()) body->AddForce(made.transform().right().xy() * throwForce);
    if (auto* a = animator.get()) a->SetTrigger("throw");
}

bool EnemyGrounded::SpawnObject() {
    // True means the animation was triggered; the object itself joins the list later, in
    // AnimSpawn.
    if (static_cast<int>(activeSpawnedObj.size()) < maxSpawnActive) {
        if (auto* a = animator.get()) a->SetTrigger("spawn");
        return true;
    }
    // Gone or inactive objects are cleared out only when the list is full. With a maximum of 3 and
    // one of three destroyed, this call shrinks the list to two and returns false, and the next
    // one spawns.
    std::erase_if(activeSpawnedObj, [](const engine::Ref<engine::SceneObject>& o) { return !o || !o->activeInHierarchy(); });
    return false;
}

void EnemyGrounded::AnimSpawn() {
    const engine::SceneObject* source = spawnObj.get();
    if (!source) return;
    const engine::SceneObject* point = spawnPoint.get();
    engine::Vec3 at = (point ? point->transform() : transform()).position();
    // The new object is recorded at once so that it counts against maxSpawnActive. It keeps the
    // template's rotation, not the enemy's facing.
    activeSpawnedObj.push_back(&engine().Instantiate(*source, at, source->transform().rotation()));
    SoundManager::PlaySfx(soundSpawnttack);
}

void EnemyGrounded::LateUpdate() {
    float dt = engine().time.deltaTime;
    // This has to come before the isPlaying check, since Dead has already cleared that flag. The
    // corpse is moved directly, without the controller, so it drops through the ground.
    if (isDead && dieBehavior == DIEBEHAVIOR::FALLOUT && !isPlaying) {
        velocity.y -= 35 * dt;
        transform().translate(velocity * dt);
        return;
    }
    if (!isPlaying || isStop) return;
    const GameManager* level = GameManager::Instance.get();
    // Movement stops completely here: fall speed is cleared as well and Move is not called, so the
    // enemy holds its position while it sees the player.
    if (!level || level->State() != GameState::Playing || isSocking || isDetectingPlayer) {
        velocity = {};
        return;
    }
    if (!playerIsPlaying()) return;
    Controller2D* mover = controller.get();
    if (!mover) return;
    bool grounded = mover->collisions.below;
    // Waiting stops dead, while walking eases towards the target speed, more slowly in the air
    // (0.2) than on the ground (0.1). velocityXSmoothing carries the easing state from frame to
    // frame.
    if (isWaiting) velocity.x = 0;
    else
        velocity.x = engine::math::smoothDamp(velocity.x, _direction.x * moveSpeed, velocityXSmoothing, grounded ? 0.1f : 0.2f, dt);
    velocity.y -= gravity * dt;
    mover->Move(velocity * dt, false);
    // Without this reset, downward speed would pile up for as long as the enemy stands, and a
    // bumped head would keep pushing upward.
    if (mover->collisions.above || mover->collisions.below) velocity.y = 0;
}

// ---- damage and death ------------------------------------------------------------------------------

void EnemyGrounded::TakeDamage(int damage, engine::Vec2, engine::SceneObject* instigator, engine::Vec3) {
    // Later hits on a dying enemy are dropped, so Dead and its item drops do not run twice from
    // here.
    if (isDead) return;
    if (HurtEffect) {
        engine::Vec3 at = instigator ? instigator->transform().position() : transform().position();
        if (auto* fx = SpawnSystemHelper::GetNextObject(HurtEffect, true).get()) fx->transform().setPosition(at);
    }
    // Zero or negative damage changes no health but still causes the hurt reaction. Health may
    // fall below zero, as 10 minus 20 gives -10, and the test below accepts that.
    if (damage > 0) currentHealth -= static_cast<float>(damage);
    if (auto* bar = healthBar.get()) bar->UpdateValue(HealthBarEnemyNew::Fraction(currentHealth, health));
    bool killed = currentHealth <= 0;
    // A falling block kills outright (known by name: blocks are a level object of their own).
    if (instigator)
        for (const auto& c : instigator->components())
            if (c->type().name == "Block") killed = true;
    if (killed) {
        // Set before Dead runs, because LateUpdate needs both isDead and the cleared isPlaying for
        // the fall.
        isDead = true;
        Dead();
    } else {
        HitEvent();
    }
}

void EnemyGrounded::HitEvent() {
    SoundManager::PlaySfx(hurtSound, hurtSoundVolume);
    // This effect appears at the enemy, in addition to the one TakeDamage placed at the
    // instigator.
    if (HurtEffect) {
        if (auto* fx = SpawnSystemHelper::GetNextObject(HurtEffect, true).get()) fx->transform().setPosition(transform().position());
    }
    if (auto* a = animator.get()) a->SetTrigger("hurt");
    StartRoutine(PushBack(sockingTime));
}

// No push is applied; the routine is a stun. isSocking stops movement and attacks and also tells a
// melee wind-up to give up.
engine::Routine EnemyGrounded::PushBack(float delay) {
    isSocking = true;
    if (isDead) {
        Dead();
        co_return;
    }
    co_await engine::WaitSeconds{delay};
    if (isDead) co_return;
    // Speed is cleared before control returns, so the enemy walks off from rest. isPlaying is set
    // as well because a melee strike may have switched it off.
    velocity = {};
    isSocking = false;
    isPlaying = true;
}

void EnemyGrounded::Dead() {
    isPlaying = false;
    // A sleeping melee or stun routine would otherwise wake and set isPlaying to true on a dead
    // enemy.
    StopAllRoutines();
    SoundManager::PlaySfx(deadSound, deadSoundVolume);
    CloneStock::of(engine()).take(BonusItem, transform().position(), transform().rotation());
    if (auto* a = animator.get()) a->SetTrigger("die");
    velocity.x = 0;
    if (auto* box = GetComponent<engine::BoxCollider>()) box->setEnabled(false);
    if (auto* drops = GetComponent<EnemySpawnItem>()) drops->SpawnItem();
    // The path mover is removed so that it cannot go on carrying the body.
    if (auto* path = GetComponent<SimplePathedMoving>()) engine().Destroy(path);
    // The corpse starts upward at 8 and LateUpdate pulls it down at 35 per second squared: it
    // rises about 0.9 units, then ends roughly 9.5 below its start when the one-second timer
    // removes it.
    if (dieBehavior == DIEBEHAVIOR::FALLOUT) {
        if (auto* mover = controller.get()) mover->HandlePhysic = false;
        velocity = {0, 8, 0};
    }
    // This way removes the object immediately, so it must return before the delayed removal is
    // scheduled.
    if (dieBehavior == DIEBEHAVIOR::BLOWUP) {
        if (DestroyEffect) {
            if (auto* fx = SpawnSystemHelper::GetNextObject(DestroyEffect, true).get())
                fx->transform().setPosition(transform().position() + engine::Vec3{0, 0.5f, 0});
        }
        engine().Destroy(&sceneObject());
        return;
    }
    Invoke("DestroyObject", 1);
}

void EnemyGrounded::DestroyObject() { engine().Destroy(&sceneObject()); }

// Update stops, cooldown included, and so does a living enemy's movement. Routines are not stopped
// here, and TakeDamage does not look at isStop, so hits still count.
void EnemyGrounded::IOnStopMovingOn() {
    if (auto* a = animator.get()) a->setEnabled(false);
    isStop = true;
}

void EnemyGrounded::IOnStopMovingOff() {
    if (auto* a = animator.get()) a->setEnabled(true);
    isStop = false;
}

}  // namespace game
