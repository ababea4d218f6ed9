/*
 * Places minions on the ground ahead and keeps count of them. A caller asks CanCallMinion first
 * and then uses CallMinion, which does not check the limit or the pause itself. A call that finds
 * no ground repeats through RetryCall until one succeeds, and isSpawning stays set meanwhile to
 * hold off further calls.
 */
#include "game/enemies/EnemyCallMinion.hpp"

#include "engine/content/ProjectSettings.hpp"  // layer masks in content
#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace game {

DUSK_COMPONENT(EnemyCallMinion);

void EnemyCallMinion::Describe(engine::TypeBuilder& b) {
    b.field("minion", &EnemyCallMinion::minion)
        .field("layerAsGround", &EnemyCallMinion::layerAsGround)
        .field("delayCallMin", &EnemyCallMinion::delayCallMin)
        .field("delayCallMax", &EnemyCallMinion::delayCallMax)
        .field("distanceMin", &EnemyCallMinion::distanceMin)
        .field("distanceMax", &EnemyCallMinion::distanceMax)
        .field("numberMinionMax", &EnemyCallMinion::numberMinionMax);
}

void EnemyCallMinion::Awake() {
    delaySpawn = engine().random.range(delayCallMin, delayCallMax);
    listEnemy.clear();
}

// Minions that are destroyed or deactivated free their place.
int EnemyCallMinion::numberEnemyLive() const {
    int alive = 0;
    for (const auto& m : listEnemy)
        if (const engine::SceneObject* o = m.get(); o && o->activeInHierarchy()) ++alive;
    return alive;
}

// With a last call at 10 seconds and a drawn pause of 4, the next is allowed from 14 on, if fewer
// than numberMinionMax are alive.
bool EnemyCallMinion::CanCallMinion() const {
    return !isSpawning && numberEnemyLive() < numberMinionMax &&
           lastCallTime + delaySpawn <= engine().time.timeSinceLevelLoad;
}

void EnemyCallMinion::CallMinion(bool isFacingRight) {
    const engine::SceneObject* source = minion.get();
    if (!source) return;  // nothing to summon
    isSpawning = true;
    float s = isFacingRight ? 1.0f : -1.0f;
    engine::Vec3 here = transform().position();
    // Facing left at x 10 with distances 1 and 3, the spot lies between 9 and 7. Each retry draws
    // a new one from the current position.
    float x = engine().random.range(here.x + s * distanceMin, here.x + s * distanceMax);
    // Starts one unit up and reaches ten down, so ground up to nine units below the summoner is
    // found.
    auto ground = engine::PhysicsWorld::of(engine()).raycast({x, here.y + 1}, {0, -1}, 10, layerAsGround);
    if (!ground) {
        StartRoutine(RetryCall(isFacingRight));
        return;
    }
    engine::SceneObject& made = engine().Instantiate(*source, engine::Vec3{ground->point.x, ground->point.y + 0.1f, 0},
                                                     engine::Quat::identity());
    // Drops references to destroyed minions so the list does not grow with every call; deactivated
    // ones stay.
    std::erase_if(listEnemy, [](const engine::Ref<engine::SceneObject>& m) { return !m; });
    listEnemy.push_back(&made);
    isSpawning = false;
    // The pause counts from the successful call, so time spent on retries is not part of it.
    lastCallTime = engine().time.timeSinceLevelLoad;
    delaySpawn = engine().random.range(delayCallMin, delayCallMax);
}

// No ground where the minion would stand: try again shortly, facing as before.
engine::Routine EnemyCallMinion::RetryCall(bool isFacingRight) {
    co_await engine::WaitSeconds{0.1f};
    CallMinion(isFacingRight);
}

}  // namespace game
