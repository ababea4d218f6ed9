/*
 * Keeps a drawn thread tied to a hanging monster and takes both apart when it dies. Start caches
 * the line, joint and body, and each of them may be absent, as every use checks. Update redraws
 * the thread each frame, while any damage leads to Dead, which pays out once, cuts the monster
 * loose and leaves the object a short time for its hop.
 */
#include "game/enemies/MonsterIV.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/common/CloneStock.hpp"
#include "game/core/GameManager.hpp"
#include "game/enemies/EnemyLinks.hpp"
#include "game/enemies/MonsterEnd.hpp"

namespace game {

DUSK_COMPONENT(MonsterIV);

// What it clones in play is made with the level.
void MonsterIV::Reserve() {
    CloneStock::of(engine()).want(deadFx, 1);
}

void MonsterIV::Describe(engine::TypeBuilder& b) {
    b.field("soundDead", &MonsterIV::soundDead)
        .field("deadFx", &MonsterIV::deadFx)
        .field("scoreRewarded", &MonsterIV::scoreRewarded)
        .field("linePoint", &MonsterIV::linePoint);
}

void MonsterIV::Start() {
    line = GetComponent<engine::LineRenderer>();
    springJoint = GetComponent<engine::SpringJoint>();
    rig = GetComponent<engine::Body>();
    oldPosition = transform().position();
}

void MonsterIV::Update() {
    engine::LineRenderer* thread = line.get();
    const engine::SceneObject* top = linePoint.get();
    if (!thread || !top) return;
    // Sized on each frame, so both ends exist to write to, however many points the line was set up
    // with.
    thread->points.resize(2);
    thread->points[0] = top->transform().position();
    thread->points[1] = transform().position();
}

void MonsterIV::TakeDamage(int, engine::Vec2, engine::SceneObject*, engine::Vec3) { Dead(); }

void MonsterIV::Dead() {
    if (dead_) return;  // a blast hits each of its colliders
    dead_ = true;
    SoundManager::PlaySfx(soundDead);
    if (auto* level = GameManager::Instance.get()) level->AddPoint(scoreRewarded);
    monster::cloneEffect(sceneObject(), deadFx);
    monster::drop(sceneObject());
    EnemyLinks::disableHitColliders(sceneObject());
    // The joint goes before the push, or the spring would pull against the hop.
    if (auto* joint = springJoint.get()) joint->setEnabled(false);
    if (auto* thread = line.get()) thread->setEnabled(false);
    if (auto* body = rig.get()) {
        // The swing's speed is cleared first, so the hop starts from rest and goes straight up
        // whichever way the monster was moving.
        body->setVelocity({0, 0});
        body->AddForce({0, 300});
    }
    engine().Destroy(&sceneObject(), 1);
}

}  // namespace game
