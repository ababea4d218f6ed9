/*
 * Builds the scene that enemy tests share and hands out ready-made parts for it. The constructor
 * lays the floor, spawns the character, adds the pool and the sounds, then gives the game manager
 * its layer masks. Tests next create enemies, probes or templates, call begin() when they need the
 * level started, and step frames inherited from the base. What happened is read back from the
 * audio system's play log and the pool's own list of copies.
 */
#pragma once
// A level for enemies: a long floor, the character standing on it, the scene's sounds and pool, and
// enemies built from real colliders, movers and animators (the resource "HealthBar" is the game's).
#include <string>

#include "engine/anim/Animator.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/common/SpawnSystemHelper.hpp"
#include "game/enemies/CheckTargetHelper.hpp"
#include "game/enemies/Enemy.hpp"
#include "game/player/CombatWorld.hpp"
#include "game/player/PlayerWorld.hpp"

namespace enemytest {

using engine::Ref;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

class EnemyWorld : public playertest::PlayerWorld {
public:
    // The default place, x -20, keeps the character out of reach of a default probe (4 units) on
    // an enemy at x 0 or further right. The floor's top is y 0, the height at which enemies are
    // placed.
    explicit EnemyWorld(Vec2 playerAt = {-20, 0}) {
        solid("Floor", {-60, -1}, {120, 1});
        player = &spawn(playerAt);
        engine.beginBatch();
        pool = engine.createObject("Pool").AddComponent<game::SpawnSystemHelper>();
        engine.createObject("Sound").AddComponent<game::SoundManager>();
        engine.endBatch();
        // Instance is dereferenced without a check, so it has to exist once the character is
        // spawned.
        game::GameManager::Instance->enemyLayer = mask({"Enemies"});
        game::GameManager::Instance->playerLayer = mask({"Player"});
    }
    static engine::LayerMask mask(std::initializer_list<std::string_view> names) {
        return engine::ProjectSettings::active().mask(names);
    }
    // An enemy of type T standing at `x`, facing right, with a mover and an animator whose triggers
    // lead to states of their names (the events of `clips` fire the enemy's operations).
    template <class T>
    T& enemy(float x, const std::string& controller = kController) {
        SceneObject& o = placed("Enemy", {x, 0}, "Enemies");
        auto* box = o.AddComponent<engine::BoxCollider>();
        // With the offset of half the height, the box runs from y 0 to 0.9 above the origin: the
        // object's position is at its feet.
        box->setSize({0.6f, 0.9f});
        box->setOffset({0, 0.45f});
        // Only ground and platforms stop the mover; the character and other enemies are not in its
        // mask.
        o.AddComponent<game::Controller2D>()->collisionMask = mask({"Ground", "Platform"});
        o.AddComponent<engine::Animator>()->controller = testsupport::AnimTestAssets::controller(controller);
        // Added last, so the collider, mover and animator are already there whenever T looks for
        // them.
        return *o.AddComponent<T>();
    }
    // A template object: it never wakes.
    SceneObject& prototype(const char* name, const char* layerName = "Default") {
        SceneObject& t = engine.createObject(name, nullptr, &engine.templateScene());
        t.layer = engine::ProjectSettings::active().layer(layerName);
        return t;
    }
    // How often the clip of that name has been played.
    int playsOf(const std::string& clip) {
        int n = 0;
        for (const auto& p : engine::AudioSystem::of(engine).plays()) n += p.clip == clip;
        return n;
    }
    // How many of the pool's copies of `t` are active.
    int countActive(SceneObject& t) {
        int n = 0;
        // The lookup is by at, so t has to be among the pool's keys already. Empty slots in the
        // list count as 0.
        for (const auto& o : pool->instantiatedObjects.at(game::SpawnSystemHelper::instanceIdOf(t))) n += o && o->activeSelf();
        return n;
    }
    // The eye sits 0.5 above the feet and the fan is 1 wide, so at full distance it covers heights
    // 0 to 1, the lower body of a standing character.
    game::CheckTargetHelper& probe(SceneObject& o, float distance = 4) {
        auto* p = o.AddComponent<game::CheckTargetHelper>();
        p->targetLayer = mask({"Player"});
        p->detectDistance = distance;
        p->width = 1;
        p->numberLineCheck = 2;
        SceneObject& eye = engine.createObject("Eye", &o);
        eye.transform().setLocalPosition({0, 0.5f, 0});
        p->checkPoint = &eye;
        return *p;
    }
    // Left to the test, so that it can place objects or store saved values before the level
    // starts.
    void begin() { start(); }
    // Both pointers are set by the constructor and do not own what they point to.
    game::Player* player = nullptr;
    game::SpawnSystemHelper* pool = nullptr;

    // A trigger leads from any state to its own, restarting it if it is already running. For
    // example shoot enters Shoot, calls AnimShoot at 0.1 s and falls back to Idle when the 0.3 s
    // clip ends. Triggers without a transition, such as hit and die, can be set but change no
    // state.
    static constexpr const char* kController = R"({
        "parameters": {"speed": "float", "isRunning": "bool", "eating": "bool", "shoot": "trigger", "melee": "trigger",
                       "throw": "trigger", "callMinion": "trigger", "hit": "trigger", "die": "trigger",
                       "bomberBlinking": "trigger", "spawn": "trigger", "attack": "trigger", "hurt": "trigger",
                       "rushIntoPlayer": "trigger"},
        "clips": {"still": {"length": 1, "loop": true},
                  "shoot": {"length": 0.3, "events": [{"time": 0.1, "op": "AnimShoot"}]},
                  "melee": {"length": 0.3, "events": [{"time": 0.15, "op": "AnimMeleeAttackStart"}]},
                  "throw": {"length": 0.3, "events": [{"time": 0.1, "op": "AnimThrow"}, {"time": 0.1, "op": "AnimFire"}]},
                  "callMinion": {"length": 0.3, "events": [{"time": 0.1, "op": "AnimCallMinion"}]},
                  "spawn": {"length": 0.3, "events": [{"time": 0.1, "op": "AnimSpawn"}]}},
        "states": {"Idle": {"clip": "still"}, "Shoot": {"clip": "shoot"}, "Melee": {"clip": "melee"},
                   "Throw": {"clip": "throw"}, "CallMinion": {"clip": "callMinion"}, "Spawn": {"clip": "spawn"}},
        "defaultState": "Idle",
        "transitions": [
            {"from": "any", "to": "Shoot", "conditions": [{"param": "shoot"}], "reset": true},
            {"from": "any", "to": "Melee", "conditions": [{"param": "melee"}], "reset": true},
            {"from": "any", "to": "Throw", "conditions": [{"param": "throw"}], "reset": true},
            {"from": "any", "to": "CallMinion", "conditions": [{"param": "callMinion"}], "reset": true},
            {"from": "any", "to": "Spawn", "conditions": [{"param": "spawn"}], "reset": true},
            {"from": "Shoot", "to": "Idle", "exitTime": 1}, {"from": "Melee", "to": "Idle", "exitTime": 1},
            {"from": "Throw", "to": "Idle", "exitTime": 1}, {"from": "CallMinion", "to": "Idle", "exitTime": 1},
            {"from": "Spawn", "to": "Idle", "exitTime": 1}
        ]
    })";
};

}  // namespace enemytest
