/*
 * Walks the active scene's objects and writes their enemy components, shots and cannons into one
 * JSON trace line. addEnemyTrace drives it: add matches the components of an object against the
 * enemy types and sends each match through entry, directly or by way of monster, so the entries of
 * different types share one set of keys. Shots and cannons are found by type across the engine
 * instead of by walking objects. The code only reads game state; the line is the one thing it
 * changes.
 */
#include "game/enemies/EnemyTrace.hpp"

#include <initializer_list>
#include <utility>

#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/Collider.hpp"
#include "game/enemies/BirdAI.hpp"
#include "game/enemies/Enemy.hpp"
#include "game/enemies/EnemyAI.hpp"
#include "game/enemies/EnemyGrounded.hpp"
#include "game/enemies/EnemyHitAndHide.hpp"
#include "game/enemies/EnemySpider.hpp"
#include "game/enemies/FallingProjectileBulletBullet.hpp"
#include "game/enemies/FireBallAI.hpp"
#include "game/enemies/FireEvil.hpp"
#include "game/enemies/FishAI.hpp"
#include "game/enemies/Miner.hpp"
#include "game/enemies/MonsterFish.hpp"
#include "game/enemies/MonsterIV.hpp"
#include "game/enemies/MonsterUpDown.hpp"
#include "game/enemies/PathedProjectile.hpp"
#include "game/enemies/SimpleChasePlayer.hpp"
#include "game/enemies/SimpleFlyingEnemy.hpp"
#include "game/enemies/SmartProjectileAttack.hpp"

namespace game {
namespace {

using Flags = std::initializer_list<std::pair<const char*, bool>>;

// Builds the JSON object for one enemy. The flags arrive as name and value pairs in a braced list
// whose storage lasts only for the call, so they are read here and not kept.
nlohmann::json entry(const engine::SceneObject& o, int health, const char* state, bool dead, Flags flags) {
    bool hitbox = false;
    // One enabled collider on the object itself is enough; colliders on child objects are not
    // looked at.
    for (const engine::Collider* c : o.GetComponents<engine::Collider>()) hitbox = hitbox || c->enabled();
    nlohmann::json names = nlohmann::json::array();
    // Only the names of true flags are listed: isPlaying true with isDead false gives
    // ["isPlaying"], and no true flag gives an empty array, not null.
    for (const auto& [name, on] : flags)
        if (on) names.push_back(name);
    const engine::Vec3 at = o.transform().position();
    // An enabled collider on an inactive object is reported as no hitbox, hence the second test
    // beside the collider result.
    return {{"name", o.name},   {"x", at.x},       {"y", at.y},
            {"health", health}, {"state", state},  {"dead", dead},
            {"active", o.activeInHierarchy()}, {"hitbox", hitbox && o.activeInHierarchy()}, {"flags", std::move(names)}};
}

const char* playing(bool isPlaying) { return isPlaying ? "PLAYING" : "STOPPED"; }

// One hit ends them, and they have no state flags of their own.
nlohmann::json monster(const engine::SceneObject& o, bool dead) {
    // Health is made up from the dead flag, 1 while alive and 0 once dead, so readers can treat
    // these like enemies that have a real health value.
    return entry(o, dead ? 0 : 1, dead ? "DEAD" : "PLAYING", dead, {});
}

// True when the component is at least one of the listed types; the fold stops at the first cast
// that succeeds.
template <class... T>
bool isAny(engine::Component* c) {
    return (engine::Engine::as<T>(c) || ...);
}

// Appends one entry for each matching component, so an object carrying two enemy components is
// listed twice and one without any adds nothing. The tests form a single else-if chain: the first
// type that matches decides the entry, which makes their order matter for a component that would
// pass more than one.
void add(const engine::SceneObject& o, nlohmann::json& out) {
    using engine::math::saturatingInt;
    for (const auto& component : o.components()) {
        engine::Component* c = component.get();
        // A component already marked destroyed can still be in the object's list; it no longer
        // counts as an enemy.
        if (c->destroyed()) continue;
        if (const auto* e = engine::Engine::as<Enemy>(c)) {
            out.push_back(entry(o, e->currentHealth, toString(e->enemyState), e->isDead,
                                {{"isPlaying", e->isPlaying}, {"isDead", e->isDead}, {"isPlayerDetected", e->isPlayerDetected}}));
        } else if (const auto* g = engine::Engine::as<EnemyGrounded>(c)) {
            out.push_back(entry(o, saturatingInt(g->currentHealth), playing(g->isPlaying), g->isDead,
                                {{"isPlaying", g->isPlaying}, {"isSocking", g->isSocking}, {"isDead", g->isDead}, {"isStop", g->isStop}}));
        } else if (const auto* w = engine::Engine::as<EnemyAI>(c)) {
            // A walker keeps its health in one of two counters chosen by healthType, so reading
            // the other one would report a number that its damage does not use.
            int health = w->healthType == EnemyAI::HealthType::HealthAmount ? saturatingInt(w->currentHealth) : w->currentHitLeft;
            // isChasing exists only on BirdAI, so the same component is cast again; for other
            // walkers the cast is null and the flag stays false.
            const auto* bird = engine::Engine::as<BirdAI>(c);
            out.push_back(entry(o, health, playing(w->isPlaying), w->isDead,
                                {{"isPlaying", w->isPlaying}, {"isSocking", w->isSocking}, {"isDead", w->isDead},
                                 {"isChasing", bird && bird->isChasing}}));
        } else if (const auto* f = engine::Engine::as<SimpleFlyingEnemy>(c)) {
            // A flying enemy that is playing but stopped reads "STOPPED", while a grounded one
            // reads "PLAYING" there and shows the stop only through its isStop flag.
            out.push_back(entry(o, f->currentHealth, playing(f->isPlaying && !f->isStop), f->isDead,
                                {{"isPlaying", f->isPlaying}, {"isDead", f->isDead}, {"isStop", f->isStop},
                                 {"isMovingRight", f->isMovingRight}, {"isMovingTop", f->isMovingTop}}));
        } else if (const auto* h = engine::Engine::as<EnemyHitAndHide>(c)) {
            out.push_back(entry(o, saturatingInt(h->currentHealth), h->isAttacking ? "ATTACKING" : "HIDDEN", h->isDead,
                                {{"isAttacking", h->isAttacking}, {"isDetectPlayer", h->isDetectPlayer}, {"isDead", h->isDead}}));
        } else if (const auto* s = engine::Engine::as<EnemySpider>(c)) {
            out.push_back(entry(o, saturatingInt(s->currentHealth), s->isMoving ? "MOVING" : "WAITING", s->isDead,
                                {{"isMoving", s->isMoving}, {"isDead", s->isDead}}));
        } else if (const auto* fish = engine::Engine::as<MonsterFish>(c)) {
            out.push_back(monster(o, fish->isDead()));
        } else if (const auto* hanging = engine::Engine::as<MonsterIV>(c)) {
            out.push_back(monster(o, hanging->isDead()));
        } else if (isAny<FishAI, MonsterUpDown, FireBallAI, FireEvil, Miner, SimpleChasePlayer>(c)) {
            out.push_back(monster(o, false));  // these end by being removed
        }
    }
}

// Appends name and position for every T the engine finds. push_back turns a null value into an
// array, so out may be null or an array on entry.
template <class T>
void addShots(engine::Engine& engine, nlohmann::json& out) {
    for (const T* p : engine.FindObjectsOfType<T>()) {
        const engine::Vec3 at = p->transform().position();
        out.push_back({{"name", p->sceneObject().name}, {"x", at.x}, {"y", at.y}});
    }
}

}  // namespace

// "enemies" and "cannons" are replaced on each call, but "projectiles" is extended.
void addEnemyTrace(engine::Engine& engine, nlohmann::json& line) {
    nlohmann::json enemies = nlohmann::json::array();
    for (const auto& o : engine.activeScene().objects())
        if (!o->destroyed()) add(*o, enemies);
    line["enemies"] = std::move(enemies);

    // Taken by reference so shots already in the line stay ahead of these. If the key was absent
    // it is created as null, and it remains null when there are no shots to add.
    nlohmann::json& projectiles = line["projectiles"];
    addShots<FallingProjectileBulletBullet>(engine, projectiles);
    addShots<PathedProjectile>(engine, projectiles);

    nlohmann::json cannons = nlohmann::json::array();
    for (const SmartProjectileAttack* c : engine.FindObjectsOfType<SmartProjectileAttack>())
        cannons.push_back({{"name", c->sceneObject().name},
                           {"angle", c->lastLaunch().angle},
                           {"force", c->lastLaunch().force},
                           {"isAvailable", c->isAvailable}});
    line["cannons"] = std::move(cannons);
}

}  // namespace game
