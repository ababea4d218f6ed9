/*
 * Walks, turns, shoots and dies through two frame steps and one damage chain. Update chooses the
 * heading from the contacts the mover reports and fires along it, while LateUpdate turns that
 * heading into smoothed speed and moves the body. A hit runs from TakeDamage through HitEvent into
 * PushBack, which clears isPlaying so that both frame steps stand aside, and after its wait either
 * resumes the walk or calls Dead. isDead is set before that chain starts, because PushBack reads
 * it only when the wait is over.
 */
#include "game/enemies/EnemyAI.hpp"

#include <cmath>

#include "engine/content/ProjectSettings.hpp"  // layer masks in content
#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/common/CloneStock.hpp"
#include "game/core/GameManager.hpp"
#include "game/enemies/EnemyLinks.hpp"
#include "game/enemies/EnemySpawnItem.hpp"
#include "game/player/Controller2D.hpp"
#include "game/player/Grenade.hpp"
#include "game/player/Player.hpp"
#include "game/world/Block.hpp"

namespace game {

DUSK_COMPONENT(EnemyAI);

// What it clones in play is made with the level.
void EnemyAI::Reserve() {
    CloneStock::of(engine()).want(projectile, EnemyLinks::kShotsInFlight);
}

void EnemyAI::Describe(engine::TypeBuilder& b) {
    b.field("dieBehavior", &EnemyAI::dieBehavior)
        .field("gravity", &EnemyAI::gravity)
        .field("moveSpeed", &EnemyAI::moveSpeed)
        .field("ignoreCheckGroundAhead", &EnemyAI::ignoreCheckGroundAhead)
        .field("DestroyEffect", &EnemyAI::DestroyEffect)
        .field("moveFastWhenDetectPlayer", &EnemyAI::moveFastWhenDetectPlayer)
        .field("movingDetectPlayerDistance", &EnemyAI::movingDetectPlayerDistance)
        .field("moveFastMultiple", &EnemyAI::moveFastMultiple)
        .field("healthType", &EnemyAI::healthType)
        .field("maxHitToKill", &EnemyAI::maxHitToKill)
        .field("health", &EnemyAI::health)
        .field("HurtEffect", &EnemyAI::HurtEffect)
        .field("hurtSound", &EnemyAI::hurtSound)
        .field("hurtSoundVolume", &EnemyAI::hurtSoundVolume)
        .field("deadSound", &EnemyAI::deadSound)
        .field("deadSoundVolume", &EnemyAI::deadSoundVolume)
        .field("isUseProjectile", &EnemyAI::isUseProjectile)
        .field("shootableLayer", &EnemyAI::shootableLayer)
        .field("PointSpawn", &EnemyAI::PointSpawn)
        .field("projectile", &EnemyAI::projectile)
        .field("fireSound", &EnemyAI::fireSound)
        .field("fireRate", &EnemyAI::fireRate)
        .field("detectDistance", &EnemyAI::detectDistance)
        .op("FireProjectile", &EnemyAI::FireProjectile)
        .op("HitEvent", &EnemyAI::HitEvent)
        .op("Dead", &EnemyAI::Dead)
        .op("DestroyObject", &EnemyAI::DestroyObject);
}

// The first shot waits a full fireRate. started_ marks that the counters are filled, so a
// deactivation before this point is not taken for an interrupted walk.
void EnemyAI::Start() {
    controller = GetComponent<Controller2D>();
    _direction = {-1, 0};
    _fireIn = fireRate;
    currentHealth = health;
    currentHitLeft = maxHitToKill;
    isPlaying = true;
    isSocking = false;
    started_ = true;
}

// PushBack is what sets isPlaying again, so a walker deactivated during its wait would stay frozen
// without this. The flag is used up even by a dead walker, which is not revived.
void EnemyAI::OnEnable() {
    if (!routinesCut_) return;
    routinesCut_ = false;
    if (isDead) return;
    velocity = {};
    isPlaying = true;
    if (isSocking) {
        isSocking = false;
        currentHitLeft = maxHitToKill;
    }
}

void EnemyAI::OnDisable() {
    // Disabling the component alone keeps its routines; deactivating the object ends them.
    if (started_ && !sceneObject().activeInHierarchy()) routinesCut_ = true;
}

engine::Vec3 EnemyAI::muzzle() const {
    const engine::SceneObject* point = PointSpawn.get();
    return (point ? point->transform() : transform()).position();
}

// The heading is settled before the aiming ray is cast, so a walker that has just turned looks for
// the player along its new way.
void EnemyAI::Update() {
    if (EnemyLinks::levelIs(GameState::Finish)) {
        setEnabled(false);
        return;
    }
    if (!isPlaying || isSocking) return;
    // The countdown goes on below zero while nobody is in sight, so a rested walker fires as soon
    // as the player crosses the ray.
    _fireIn -= engine().time.deltaTime;

    if (Controller2D* mover = controller.get()) {
        const CollisionInfo& c = mover->collisions;
        bool right = _direction.x > 0;
        // Only a wall on the side it is heading for counts, so the contact that caused a turn does
        // not turn it straight back. The ledge test needs ground below, or a falling walker would
        // keep flipping in the air.
        if ((right && c.right) || (!right && c.left) || (!ignoreCheckGroundAhead && c.below && !mover->isGrounedAhead(right))) {
            velocity.x = 0;
            // Direction and scale flip together to keep art and movement matched: heading -1 at
            // scale 1 becomes heading 1 at scale -1.
            _direction = -_direction;
            engine::Vec3 s = transform().localScale();
            transform().setLocalScale({-s.x, s.y, s.z});
        }
    }

    if (isUseProjectile) {
        // The nearest collider in shootableLayer decides, so a wall included in that mask hides
        // the player behind it.
        auto hit = engine::PhysicsWorld::of(engine()).raycast(muzzle().xy(), _direction, detectDistance, shootableLayer);
        const engine::Collider* first = hit ? hit->collider.get() : nullptr;
        if (first && first->sceneObject().GetComponent<Player>()) FireProjectile();
    }
}

void EnemyAI::FireProjectile() {
    // The cooldown is tested here and not in Update, so calls by name keep to fireRate too.
    if (_fireIn > 0) return;
    _fireIn = fireRate;
    EnemyLinks::shoot(projectile, muzzle(), sceneObject(), _direction);
    SoundManager::PlaySfx(fireSound);
}

// The line runs level, half a unit above the position and to both sides, so a player behind the
// walker counts as well. At x 20 with a distance of 5 it spans 15 to 25.
bool EnemyAI::playerOnProbeLine() const {
    const GameManager* level = GameManager::Instance.get();
    if (!level) return false;
    engine::Vec3 at = transform().position();
    return engine::PhysicsWorld::of(engine())
        .linecast({at.x - movingDetectPlayerDistance, at.y + 0.5f}, {at.x + movingDetectPlayerDistance, at.y + 0.5f},
                  level->playerLayer)
        .has_value();
}

void EnemyAI::LateUpdate() {
    if (!EnemyLinks::levelIs(GameState::Playing)) return;
    Controller2D* mover = controller.get();
    if (!mover) return;
    float dt = engine().time.deltaTime;
    if (!isPlaying) {
        // While not playing, only a dead FALLOUT body is moved. It falls at a fixed 35 whatever
        // gravity is set to; the others stay where they are during the push-back wait.
        if (isDead && dieBehavior == DIEBEHAVIOR::FALLOUT) {
            velocity.y -= 35 * dt;
            mover->Move(velocity * dt, false);
        }
        return;
    }
    float target = isSocking ? 0 : _direction.x * moveSpeed;
    // With the default values a left walker aims for -3, or -6 with the player on the line. In the
    // shell the target is 0 and multiplying leaves it so.
    if (moveFastWhenDetectPlayer && playerOnProbeLine()) target *= moveFastMultiple;
    velocity.x = engine::math::smoothDamp(velocity.x, target, velocityXSmoothing, mover->collisions.below ? 0.1f : 0.2f, dt);
    velocity.y -= gravity * dt;
    mover->Move(velocity * dt, false);
    // Without this reset gravity would pile up while the walker stands, and it would drop at great
    // speed from the next ledge.
    if (mover->collisions.above || mover->collisions.below) velocity.y = 0;
}

// ---- damage and death ------------------------------------------------------------------------------

void EnemyAI::TakeDamage(int damage, engine::Vec2 force, engine::SceneObject* instigator, engine::Vec3) {
    // A body waiting out its last push-back takes no more hits, since each one would restart the
    // wait and put off Dead.
    if (healthType == HealthType::Immortal || isDead) return;
    // A gone instigator leaves its effect at the enemy.
    const engine::Vec3 hitAt = instigator ? instigator->transform().position() : transform().position();
    // A grenade skips the health and hit counters, so the amount of damage plays no part.
    if (instigator && instigator->GetComponent<Grenade>()) {
        EnemyLinks::placePooled(HurtEffect, hitAt);
        isDead = true;
        HitEvent();
        return;
    }
    pushForce = force;
    EnemyLinks::placePooled(HurtEffect, hitAt);
    if (healthType == HealthType::HealthAmount) {
        // Zero or negative damage never heals, but the test below still runs, so a walker whose
        // health is already 0 dies from such a hit.
        if (damage > 0) currentHealth -= static_cast<float>(damage);
        if (currentHealth <= 0) isDead = true;
    } else if (--currentHitLeft < 1) {
        // Here each hit counts as one whatever its damage: maxHitToKill 3 survives two hits and
        // dies on the third.
        isDead = true;
    }
    if (instigator && instigator->GetComponent<Block>()) isDead = true;
    HitEvent();
}

void EnemyAI::HitEvent() {
    SoundManager::PlaySfx(hurtSound, hurtSoundVolume);
    EnemyLinks::placePooled(HurtEffect, transform().position());
    // An earlier PushBack still waiting would set isPlaying back to true in the middle of the new
    // one.
    StopAllRoutines();
    StartRoutine(PushBack(0.35f));
}

engine::Routine EnemyAI::PushBack(float delay) {
    isPlaying = false;
    const Player* player = EnemyLinks::levelPlayer();
    // The push follows the way the player faces, not the side the hit came from, and goes right
    // when there is no player.
    float facing = player && !player->isFacingRight ? -1.0f : 1.0f;
    velocity = {facing * pushForce.x, pushForce.y, 0};
    co_await engine::WaitSeconds{delay};
    velocity = {};
    if (isDead) {
        Dead();
        co_return;
    }
    isPlaying = true;
}

// Coming from PushBack the velocity is already zero, so finishBody is handed a body at rest.
void EnemyAI::Dead() {
    isPlaying = false;
    StopAllRoutines();
    SoundManager::PlaySfx(deadSound, deadSoundVolume);
    if (auto* drops = GetComponent<EnemySpawnItem>()) drops->SpawnItem();
    EnemyLinks::disableHitColliders(sceneObject());
    EnemyLinks::finishBody(*this, dieBehavior, DestroyEffect, controller.get(), velocity);
}

void EnemyAI::DestroyObject() { engine().Destroy(&sceneObject()); }

}  // namespace game
