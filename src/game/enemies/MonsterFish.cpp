/*
 * Takes the fish from rest through one leap to its death. Start caches the body and works out the
 * turn; Attack applies that turn at once and leaves the push to a routine that waits first. Damage
 * of any amount goes straight to Dead, and the shared dead_ flag stops both a second death and a
 * leap that is still waiting.
 */
#include "game/enemies/MonsterFish.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/common/CloneStock.hpp"
#include "game/core/GameManager.hpp"
#include "game/enemies/EnemyLinks.hpp"
#include "game/enemies/MonsterEnd.hpp"

namespace game {

DUSK_COMPONENT(MonsterFish);

// What it clones in play is made with the level.
void MonsterFish::Reserve() {
    CloneStock::of(engine()).want(deadFx, 1);
}

void MonsterFish::Describe(engine::TypeBuilder& b) {
    b.field("Attackdirection", &MonsterFish::Attackdirection)
        .field("AttackForce", &MonsterFish::AttackForce)
        .field("delayAttack", &MonsterFish::delayAttack)
        .field("soundAttack", &MonsterFish::soundAttack)
        .field("soundDead", &MonsterFish::soundDead)
        .field("deadFx", &MonsterFish::deadFx)
        .field("scoreRewarded", &MonsterFish::scoreRewarded)
        .op("Attack", &MonsterFish::Attack);
}

void MonsterFish::Start() {
    rig = GetComponent<engine::Body>();
    oldPosition = transform().position();
    // Turned so its -x axis points along the leap (engine angles are 0 for a zero vector).
    rotation = -engine::math::angle(Attackdirection, {-1, 0});
}

void MonsterFish::Attack() {
    // Multiplied in front of the current rotation, so the turn adds to how the fish was placed,
    // and a second call would turn it again.
    transform().setRotation(engine::Quat::angleAxis(rotation, {0, 0, 1}) * transform().rotation());
    StartRoutine(WaitAndAttack(delayAttack));
}

engine::Routine MonsterFish::WaitAndAttack(float time) {
    co_await engine::WaitSeconds{time};
    // The fish may be killed during the delay; without this check a dead fish would still leap.
    if (dead_) co_return;
    SoundManager::PlaySfx(soundAttack);
    if (auto* body = rig.get()) {
        // Dynamic before the push, since a force moves only a dynamic body. The force is negative
        // along x because Attack has laid the -x axis along the leap.
        body->bodyType = engine::BodyType::Dynamic;
        body->AddRelativeForce({-AttackForce, 0});
    }
}

void MonsterFish::TakeDamage(int, engine::Vec2, engine::SceneObject*, engine::Vec3) { Dead(); }

void MonsterFish::Dead() {
    if (dead_) return;  // a blast hits each of its colliders
    dead_ = true;
    SoundManager::PlaySfx(soundDead);
    monster::drop(sceneObject());
    if (auto* level = GameManager::Instance.get()) level->AddPoint(scoreRewarded);
    monster::cloneEffect(sceneObject(), deadFx);
    // Drops the speed of a leap under way, so the dead fish does not fly on with it.
    if (auto* body = rig.get()) body->setVelocity({0, 0});
    EnemyLinks::disableHitColliders(sceneObject());
}

}  // namespace game
