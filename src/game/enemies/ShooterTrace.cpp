/*
 * Writes a snapshot of enemies, shots and cannons into one JSON record, reading the level without
 * changing it. Enemies are gathered by walking the scene from its roots, then described by one
 * shared template that is told how to recognise death for each type. Shots and cannons come from
 * the engine's own search by type. Entries are grouped by type, in the order of the calls in
 * addShooterTrace.
 */
#include "game/enemies/ShooterTrace.hpp"

#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "game/enemies/FallingProjectileBulletBullet.hpp"
#include "game/enemies/FireBallAI.hpp"
#include "game/enemies/FireEvil.hpp"
#include "game/enemies/FishAI.hpp"
#include "game/enemies/Miner.hpp"
#include "game/enemies/MonsterEnd.hpp"
#include "game/enemies/MonsterFish.hpp"
#include "game/enemies/MonsterIV.hpp"
#include "game/enemies/MonsterUpDown.hpp"
#include "game/enemies/PathedProjectile.hpp"
#include "game/enemies/SimpleChasePlayer.hpp"
#include "game/enemies/SmartProjectileAttack.hpp"

namespace game {
namespace {

// Every T in the level, inactive objects included.
template <class T>
std::vector<const T*> everyOne(engine::Engine& engine) {
    // The pointers are borrowed from the scene and serve only for the pass that asked for them.
    std::vector<const T*> out;
    for (const engine::SceneObject* root : engine.activeScene().roots())
        for (const T* c : root->GetComponentsInChildren<T>(true)) out.push_back(c);
    return out;
}

// One hit ends them: health is the hit left.
template <class T>
void monsters(engine::Engine& engine, nlohmann::json& out, bool (*dead)(const T&)) {
    for (const T* m : everyOne<T>(engine)) {
        const engine::SceneObject& o = m->sceneObject();
        const engine::Vec3 at = o.transform().position();
        const bool gone = dead(*m);
        // Each inner pair starts with a string, so the JSON library builds an object from the
        // list. The flags need an explicit array(), as empty braces would give null.
        out.push_back({{"name", o.name}, {"x", at.x}, {"y", at.y}, {"health", gone ? 0 : 1},
                       {"state", gone ? "DEAD" : "PLAYING"}, {"dead", gone}, {"active", o.activeInHierarchy()},
                       {"hitbox", monster::hasHitbox(o)}, {"flags", nlohmann::json::array()}});
    }
}

// For types that are not asked about their death: they read as health 1 and PLAYING for as long as
// the object is found, so their end shows as a missing entry or in "active".
template <class T>
bool removedOnly(const T&) {
    return false;
}

template <class T>
void shots(engine::Engine& engine, nlohmann::json& out) {
    // Position and name are enough here; unlike the enemies, shots carry no health or state.
    for (const T* p : engine.FindObjectsOfType<T>()) {
        const engine::Vec3 at = p->transform().position();
        out.push_back({{"name", p->sceneObject().name}, {"x", at.x}, {"y", at.y}});
    }
}

}  // namespace

void addShooterTrace(engine::Engine& engine, nlohmann::json& line) {
    // A missing key is created as null and becomes an array at the first push_back, so entries
    // already in the record are kept. With nothing to add, it stays as it was.
    nlohmann::json& enemies = line["enemies"];
    // These two types stay in the scene for a while after death, so their own flag is read.
    monsters<MonsterFish>(engine, enemies, [](const MonsterFish& m) { return m.isDead(); });
    monsters<MonsterIV>(engine, enemies, [](const MonsterIV& m) { return m.isDead(); });
    monsters<FishAI>(engine, enemies, removedOnly<FishAI>);
    monsters<MonsterUpDown>(engine, enemies, removedOnly<MonsterUpDown>);
    monsters<FireBallAI>(engine, enemies, removedOnly<FireBallAI>);
    monsters<FireEvil>(engine, enemies, removedOnly<FireEvil>);
    monsters<Miner>(engine, enemies, removedOnly<Miner>);
    monsters<SimpleChasePlayer>(engine, enemies, removedOnly<SimpleChasePlayer>);

    nlohmann::json& projectiles = line["projectiles"];
    shots<FallingProjectileBulletBullet>(engine, projectiles);
    shots<PathedProjectile>(engine, projectiles);

    // Built apart as an explicit array, so a level without cannons gives [] and not null; the
    // assignment below replaces any earlier value.
    nlohmann::json cannons = nlohmann::json::array();
    for (const SmartProjectileAttack* c : engine.FindObjectsOfType<SmartProjectileAttack>())
        cannons.push_back({{"name", c->sceneObject().name},
                           {"angle", c->lastLaunch().angle},
                           {"force", c->lastLaunch().force},
                           {"isAvailable", c->isAvailable}});
    line["cannons"] = std::move(cannons);
}

}  // namespace game
