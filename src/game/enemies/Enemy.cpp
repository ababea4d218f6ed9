/*
 * Runs what enemies have in common: start-up, noticing the player, the state, level events and
 * small helpers for animation, effects and removal. Start caches the neighbouring components and
 * applies the start behaviour, then the start action. DetectPlayer begins a timed routine that can
 * end in walking or in a rush at the player. State changes here go through SetEnemyState, which
 * guards death and eating; writing enemyState directly would skip those guards.
 */
#include "game/enemies/Enemy.hpp"

#include "engine/content/ProjectSettings.hpp"  // layer masks in content
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/common/SpawnSystemHelper.hpp"
#include "game/core/GameManager.hpp"
#include "game/enemies/CheckTargetHelper.hpp"
#include "game/enemies/HealthBarEnemyNew.hpp"
#include "game/player/Controller2D.hpp"
#include "game/player/Player.hpp"

namespace game {

DUSK_COMPONENT(Enemy);

// The op names are used as strings: Start passes "FinishSpawning" to Invoke, so a name changed
// here must be changed there too.
void Enemy::Describe(engine::TypeBuilder& b) {
    b.field("startAction", &Enemy::startAction)
        .field("startBehavior", &Enemy::startBehavior)
        .field("attackType", &Enemy::attackType)
        .field("detectPlayerAct", &Enemy::detectPlayerAct)
        .field("dismissDetectPlayerAct", &Enemy::dismissDetectPlayerAct)
        .field("hitBehavior", &Enemy::hitBehavior)
        .field("dieBehavior", &Enemy::dieBehavior)
        .field("playerDieBehavior", &Enemy::playerDieBehavior)
        .field("spawnDelay", &Enemy::spawnDelay)
        .field("enemyType", &Enemy::enemyType)
        .field("anim", &Enemy::anim)
        .field("health", &Enemy::health)
        .field("gravity", &Enemy::gravity)
        .field("walkSpeed", &Enemy::walkSpeed)
        .field("runSpeed", &Enemy::runSpeed)
        .field("jumpShowUpForce", &Enemy::jumpShowUpForce)
        .field("onlyMoveWhenGrounded", &Enemy::onlyMoveWhenGrounded)
        .field("delayAttackWhenDetectPlayer", &Enemy::delayAttackWhenDetectPlayer)
        .field("dismissPlayerDistance", &Enemy::dismissPlayerDistance)
        .field("dismissPlayerWhenStandSecond", &Enemy::dismissPlayerWhenStandSecond)
        .field("warningIconDetectPlayer", &Enemy::warningIconDetectPlayer)
        .field("chasingOffset", &Enemy::chasingOffset)
        .field("rushIntoPlayerSpeed", &Enemy::rushIntoPlayerSpeed)
        .field("waterLayer", &Enemy::waterLayer)
        .field("sockingTime", &Enemy::sockingTime)
        .field("canBeFallDown", &Enemy::canBeFallDown)
        .field("dieFX", &Enemy::dieFX)
        .field("hitFX", &Enemy::hitFX).pooled()
        .field("bloodPuddleFX", &Enemy::bloodPuddleFX).pooled()
        .field("explosionFX", &Enemy::explosionFX).pooled()
        .field("randomHitPoint", &Enemy::randomHitPoint)
        .field("randomBloodPuddlePoint", &Enemy::randomBloodPuddlePoint)
        .field("waitingTurn", &Enemy::waitingTurn)
        .field("patrolLimitLeft", &Enemy::patrolLimitLeft)
        .field("patrolLimitRight", &Enemy::patrolLimitRight)
        .field("parachuteSpeedPercent", &Enemy::parachuteSpeedPercent)
        .field("parachuteObj", &Enemy::parachuteObj)
        .field("healthBarOffset", &Enemy::healthBarOffset)
        .field("canBeFreeze", &Enemy::canBeFreeze)
        .field("timeFreeze", &Enemy::timeFreeze)
        .field("dieFrozenFX", &Enemy::dieFrozenFX).pooled()
        .field("canBeBurn", &Enemy::canBeBurn)
        .field("timeBurn", &Enemy::timeBurn)
        .field("canBeShock", &Enemy::canBeShock)
        .field("timeShocking", &Enemy::timeShocking)
        .field("soundDetectPlayer", &Enemy::soundDetectPlayer)
        .field("soundHit", &Enemy::soundHit)
        .field("soundDie", &Enemy::soundDie)
        .field("soundDieBlow", &Enemy::soundDieBlow)
        .field("soundSpawn", &Enemy::soundSpawn)
        .field("soundRushToPlayerAttack", &Enemy::soundRushToPlayerAttack)
        .op("FinishSpawning", &Enemy::FinishSpawning)
        .op("LookAtPlayer", &Enemy::LookAtPlayer)
        .op("DismissDetectPlayer", &Enemy::DismissDetectPlayer)
        .op("EatingPlayer", &Enemy::EatingPlayer)
        .op("UnFreeze", &Enemy::UnFreeze)
        .op("BurnOut", &Enemy::BurnOut)
        .op("UnShock", &Enemy::UnShock)
        .op("IGameOver", &Enemy::IGameOver)
        .op("IOnRespawn", &Enemy::IOnRespawn);
}

// ---- start-up and the frame ---------------------------------------------------------------------

void Enemy::OnEnable() {
    // A dead enemy that is enabled again must not resume play.
    if (isDead) return;
    isPlaying = true;
    // Deactivation ends the routines: a pause before the chase that was cut leaves no icon behind.
    showWarning(false);
}

void Enemy::Start() {
    controller = GetComponent<Controller2D>();
    currentHealth = health;
    moveSpeed = walkSpeed;
    float x = transform().position().x;
    // The content gives distances, which become fixed positions around the starting x: at 10, with
    // 3 to the left and 4 to the right, the limits are 7 and 14.
    _patrolLimitLeft = x - patrolLimitLeft;
    _patrolLimitRight = x + patrolLimitRight;

    // A flyer gets zero gravity with or without a controller; the value from the content is
    // overwritten.
    if (enemyType == ENEMYTYPE::FLY) {
        if (auto* mover = controller.get()) mover->HandlePhysic = false;
        gravity = 0;
    }

    healthBar = HealthBarEnemyNew::Create(sceneObject(), healthBarOffset);
    // Without a bar the enemy is switched off and the rest of the set-up is skipped, including the
    // start behaviour and action.
    if (!healthBar) {
        isPlaying = false;
        setEnabled(false);
        return;
    }

    if (!anim) anim = GetComponent<engine::Animator>();
    // Matched by type name, so no header for the helper is needed; shake drives it by messages. If
    // several match, the last one is kept.
    for (const auto& c : sceneObject().components())
        if (c->type().name == "ShakingHelper") shakingHelper = c.get();
    if (auto* shaking = shakingHelper.get()) shaking->setEnabled(false);
    checkTarget = GetComponent<CheckTargetHelper>();

    if (enemyType == ENEMYTYPE::INWATER) {
        // Water within 0.1 of the enemy's position counts as its zone. The limit is y + height -
        // 1: a zone with y -4 and height 6 gives 1. With no zone, an error is logged and the limit
        // keeps its old value.
        auto water = engine::PhysicsWorld::of(engine()).overlapCircle(position2(), 0.1f, waterLayer);
        engine::Collider* zone = water ? water->collider.get() : nullptr;
        if (!zone) engine::Log::error("YOU NEED PLACE THIS: " + sceneObject().name + " TO A WATER ZONE");
        else waterLimitUp = zone->bounds().y + zone->bounds().height - 1;
    }

    showWarning(false);

    switch (startBehavior) {
    case STARTBEHAVIOR::NONE: SetEnemyState(ENEMYSTATE::WALK); break;
    case STARTBEHAVIOR::EATING: EatingPlayer(); break;
    case STARTBEHAVIOR::BURROWUP:
        SoundManager::PlaySfx(soundSpawn);
        SetEnemyState(ENEMYSTATE::SPAWNING);
        AnimSetTrigger("spawn");
        Invoke("FinishSpawning", spawnDelay);
        break;
    case STARTBEHAVIOR::PARACHUTE:
        SetEnemyState(ENEMYSTATE::WALK);
        Parachute(true);
        break;
    case STARTBEHAVIOR::JUMPUP:
        SetEnemyState(ENEMYSTATE::WALK);
        velocity.y = jumpShowUpForce;
        break;
    }

    switch (startAction) {
    case STARTACTION::CHASING: DetectPlayer(0); break;
    case STARTACTION::AIMPLAYER:
        allowLookAtPlayer = true;
        // Must come after moveSpeed was set to walkSpeed above, or the enemy would walk while
        // aiming.
        moveSpeed = 0;
        break;
    case STARTACTION::PATROL:
    case STARTACTION::STAND: break;
    }
}

void Enemy::FinishSpawning() {
    // The call arrives after spawnDelay, so the state is tested again: an enemy that has left
    // SPAWNING meanwhile, by dying for instance, is not set walking.
    if (enemyState == ENEMYSTATE::SPAWNING && isPlaying) SetEnemyState(ENEMYSTATE::WALK);
}

void Enemy::Update() {
    // enemyEffect holds one effect at a time, so burning and shock damage never run in the same
    // frame.
    if (enemyEffect == ENEMYEFFECT::BURNING) CheckDamagePerFrame(damageBurningPerFrame);
    else if (enemyEffect == ENEMYEFFECT::SHOKING) CheckDamagePerFrame(damageShockingPerFrame);
    if (auto* bar = healthBar.get()) {
        engine::Transform& t = bar->transform();
        engine::Vec3 s = t.localScale();
        // Working from the size keeps the sign from flipping each frame while the enemy is
        // mirrored: a bar at 0.5 becomes -0.5 for an enemy at -1 and stays there.
        float magnitude = s.x < 0 ? -s.x : s.x;
        t.setLocalScale({transform().localScale().x > 0 ? magnitude : -magnitude, s.y, s.z});
    }
}

// ---- noticing the player -------------------------------------------------------------------------

void Enemy::DetectPlayer(float delayChase) {
    if (isPlayerDetected) return;
    // Set before the routine starts, so further calls during the delay neither replay the sound
    // nor start a second routine. DismissDetectPlayer opens the way again.
    isPlayerDetected = true;
    SoundManager::PlaySfx(soundDetectPlayer);
    StartRoutine(DelayBeforeChasePlayer(delayChase));
}

engine::Routine Enemy::DelayBeforeChasePlayer(float delay) {
    SetEnemyState(ENEMYSTATE::IDLE);
    showWarning(true);
    co_await engine::WaitSeconds{delay};
    showWarning(false);
    // Tested after the wait, since the enemy may have died or begun an attack meanwhile; setting
    // WALK would break off that attack.
    if (isDead || enemyState == ENEMYSTATE::ATTACK) co_return;
    SetEnemyState(ENEMYSTATE::WALK);
    if (detectPlayerAct != DETECTPLAYER::RushIntoPlayer) co_return;

    AnimSetTrigger("rushIntoPlayer");
    engine::Vec2 player;
    // With no player the enemy aims from its own position: the offset leaves (0, 0.5), which
    // normalises to (0, 1), so the direction is straight up and no turn follows.
    if (!playerPosition(player)) player = position2();
    rushIntoPlayerPoint = player + engine::Vec2{0, 0.5f};
    rushIntoPlayerDirection = (rushIntoPlayerPoint - position2()).normalized();
    SetEnemyState(ENEMYSTATE::RUSHINTOPLAYER);
    SoundManager::PlaySfx(soundRushToPlayerAttack);
    bool right = isFacingRight();
    // Turns only when the player is behind: facing right at x 4 with the player at 1, it faces
    // left. An equal x changes nothing.
    if ((right && player.x < position2().x) || (!right && player.x > position2().x)) face(!right);
    // Removal is scheduled as soon as the rush begins, whether or not it reaches the player.
    removeSelf(2);
}

void Enemy::DismissDetectPlayer() { isPlayerDetected = false; }

// ---- listeners, eating, the state ------------------------------------------------------------------

void Enemy::IGameOver() {
    if (isDead) return;
    isPlaying = false;
    // Play has stopped by now, but an enemy already eating keeps that state.
    if (enemyState == ENEMYSTATE::EATING) return;
    SetEnemyState(playerDieBehavior == PLAYERDIEBEHAVIOR::EATING ? ENEMYSTATE::WALK : ENEMYSTATE::IDLE);
}

void Enemy::IOnRespawn() {
    if (isDead) return;
    isPlaying = true;
    // An eater starts walking here only if the level already reports Playing, as SetEnemyState
    // demands.
    SetEnemyState(ENEMYSTATE::WALK);
    DismissDetectPlayer();
}

void Enemy::EatingPlayer() {
    AnimSetBool("eating", true);
    SetEnemyState(ENEMYSTATE::EATING);
}

void Enemy::SetEnemyState(ENEMYSTATE state) {
    // After death only DEATH is accepted, so late routines and delayed calls cannot set the enemy
    // walking again.
    if (isDead && state != ENEMYSTATE::DEATH) return;
    // Eating can be left only while a level exists and reports Playing; otherwise the request is
    // dropped and the caller isn't told.
    if (enemyState == ENEMYSTATE::EATING && state != ENEMYSTATE::EATING) {
        const GameManager* level = GameManager::Instance.get();
        if (!level || level->State() != GameState::Playing) return;
    }
    enemyState = state;
}

bool Enemy::isFacingRight() const { return transform().right().x > 0; }

// Facing is a half turn about y, not a mirrored scale. isFacingRight reads that turn from the sign
// of right().x, so the two must change together.
void Enemy::face(bool right) { transform().setLocalRotation(engine::Quat::angleAxis(right ? 0.0f : 180.0f, {0, 1, 0})); }

void Enemy::AnimSetTrigger(std::string_view name) {
    if (auto* a = anim.get()) a->SetTrigger(name);
}
void Enemy::AnimSetBool(std::string_view name, bool value) {
    if (auto* a = anim.get()) a->SetBool(name, value);
}
void Enemy::AnimSetFloat(std::string_view name, float value) {
    if (auto* a = anim.get()) a->SetFloat(name, value);
}

// On false, out is left untouched, so a caller must test the result or supply a value, as
// DelayBeforeChasePlayer does.
bool Enemy::playerPosition(engine::Vec2& out) const {
    const GameManager* level = GameManager::Instance.get();
    const Player* player = level ? level->Player() : nullptr;
    if (!player) return false;
    out = player->transform().position().xy();
    return true;
}

engine::Vec2 Enemy::position2() const { return transform().position().xy(); }

// An unset effect, or no object from the pool, means nothing is placed; the z is set to 0.
void Enemy::placePooled(const Template& effect, engine::Vec2 at) {
    if (!effect) return;
    if (auto* fx = SpawnSystemHelper::GetNextObject(effect, true).get()) fx->transform().setPosition({at.x, at.y, 0});
}

void Enemy::showWarning(bool show) {
    if (auto* icon = warningIconDetectPlayer.get()) icon->SetActive(show);
}

void Enemy::shake(bool on) {
    engine::Component* shaking = shakingHelper.get();
    if (!shaking) return;
    // The helper is enabled before DoShake goes out and disabled after StopShake, so it is enabled
    // when either message is sent.
    if (on) {
        shaking->setEnabled(true);
        engine().SendMessage(sceneObject(), "DoShake", true);
    } else {
        engine().SendMessage(sceneObject(), "StopShake");
        shaking->setEnabled(false);
    }
}

void Enemy::removeSelf(float delay) { engine().Destroy(&sceneObject(), delay); }

}  // namespace game
