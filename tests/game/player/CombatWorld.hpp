/*
 * Builds the scene that fight tests run in and the helpers they fill it with. The constructor
 * makes the level controller, the sound manager and the pool; a test then places walls and
 * dummies, makes a dart template and calls fire(), which takes a copy from the pool and launches
 * it. Results are read back in two ways: Dummy keeps a list of the hits it took, and playsOf()
 * counts sounds by clip name, which is why tone() wants a name. Templates live in the template
 * scene, apart from the objects that take part in the fight.
 */
#pragma once
// A small fight scene: the level controller with its layer masks, the scene's sounds, an object pool,
// walls and damage dummies built from real colliders, and dart templates in the template scene.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/content/ProjectSettings.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/Body.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CircleCollider.hpp"
#include "engine/storage/ActiveSettings.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/common/SpawnSystemHelper.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GlobalValue.hpp"
#include "game/core/ICanTakeDamage.hpp"
#include "game/player/SimpleProjectile.hpp"
#include "support/EngineTest.hpp"

namespace combattest {

using engine::Ref;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

// Records every hit it takes.
class Dummy : public engine::Component, public game::ICanTakeDamage {
public:
    struct Hit {
        int damage;
        Vec2 force;
        // Held as a Ref, so a hit can still be read after the shooter is destroyed; the field then
        // reads empty.
        Ref<SceneObject> instigator;
        Vec3 point;
    };
    std::vector<Hit> hits;
    // Adds up the damage of all recorded hits: two darts of 10 give 20, and an untouched dummy
    // gives 0.
    int total() const {
        int sum = 0;
        for (const Hit& h : hits) sum += h.damage;
        return sum;
    }
    // There is no health to run out, so a dummy stays in place and goes on recording however much
    // it takes.
    void TakeDamage(int damage, Vec2 force, SceneObject* instigator, Vec3 hitPoint) override {
        hits.push_back({damage, force, instigator, hitPoint});
    }
};

inline engine::AudioClipRef tone(const char* name) {
    // Samples are stored for every channel, hence the multiplication. All hold the same value,
    // since tests look at the clip's name and not its sound.
    std::vector<int16_t> samples(400 * engine::AudioClip::kChannels, 8000);
    return engine::AudioClipRef(std::make_shared<const engine::AudioClip>(name, std::move(samples)));
}

class CombatWorld : public testsupport::EngineTest {
public:
    CombatWorld() {
        // A fresh store in memory goes in first, so saved coins, bullets and the like do not carry
        // over from one test to the next.
        engine::installSettings(engine::SettingsStore::openMemory());
        game::GlobalValue::levelPlaying = 1;
        engine.beginBatch();
        level = object("GameManager").AddComponent<game::GameManager>();
        level->groundLayer = mask({"Ground", "Platform"});
        level->enemyLayer = mask({"Enemies"});
        level->playerLayer = mask({"Player"});
        object("Sound").AddComponent<game::SoundManager>();
        pool = object("Pool").AddComponent<game::SpawnSystemHelper>();
        engine.endBatch();
    }

    static engine::LayerMask mask(std::initializer_list<std::string_view> names) {
        return engine::ProjectSettings::active().mask(names);
    }
    static int layer(const char* name) { return engine::ProjectSettings::active().layer(name); }

    SceneObject& placed(const char* name, Vec2 at, const char* layerName) {
        SceneObject& o = object(name);
        o.layer = layer(layerName);
        o.transform().setPosition({at.x, at.y, 0});
        return o;
    }
    // The position is the centre: a wall of height 4 placed at y = 0 reaches from -2 to 2.
    SceneObject& wall(Vec2 centre, Vec2 size, const char* layerName = "Ground") {
        SceneObject& o = placed("Wall", centre, layerName);
        o.AddComponent<engine::BoxCollider>()->setSize(size);
        return o;
    }
    Dummy& dummy(const char* name, Vec2 centre, Vec2 size = {0.6f, 1}, const char* layerName = "Enemies") {
        SceneObject& o = placed(name, centre, layerName);
        o.AddComponent<engine::BoxCollider>()->setSize(size);
        return *o.AddComponent<Dummy>();
    }

    // A prototype in the template scene, as resources load them.
    SceneObject& prototype(const char* name) { return engine.createObject(name, nullptr, &engine.templateScene()); }
    // A dart template: a small trigger on `layerName` that sweeps `hits`.
    SceneObject& dartTemplate(const char* name, engine::LayerMask hits, const char* layerName = "Projectile") {
        // Two different layer settings meet here: layerName is where the dart itself sits, hits is
        // what it can strike.
        SceneObject& t = prototype(name);
        t.layer = layer(layerName);
        auto* box = t.AddComponent<engine::BoxCollider>();
        box->setSize({0.3f, 0.1f});
        box->isTrigger = true;
        auto* dart = t.AddComponent<game::SimpleProjectile>();
        dart->LayerCollision = hits;
        // Different names let playsOf() tell a dart that struck an enemy from one that struck
        // nothing.
        dart->soundHitEnemy = tone("HitEnemy");
        dart->soundHitNothing = tone("HitNothing");
        return t;
    }
    void preload(SceneObject& t, int count) { game::SpawnSystemHelper::PreloadObject(&t, count); }

    // A dart of the template from the pool, fired from `at` along `direction`.
    game::SimpleProjectile& fire(SceneObject& t, Vec2 at, Vec2 direction, SceneObject* owner, float speed = 10,
                                 int damage = 10) {
        // The copy is placed and initialised first and switched on last, so its first active frame
        // already has the right position, owner, direction and speed.
        SceneObject* o = game::SpawnSystemHelper::GetNextObject(&t, false).get();
        auto* dart = o->GetComponent<game::SimpleProjectile>();
        o->transform().setPosition({at.x, at.y, 0});
        dart->Initialize(owner, direction, {0, 0}, false, false, damage, speed);
        o->SetActive(true);
        return *dart;
    }

    int playsOf(const std::string& clip) const {
        // Counts all matching plays on record, so a test that wants new ones compares the number
        // before and after. The cast is there because of() takes a non-const engine; the list is
        // only read.
        int n = 0;
        for (const auto& p : engine::AudioSystem::of(const_cast<engine::Engine&>(engine)).plays()) n += p.clip == clip;
        return n;
    }

    game::GameManager* level = nullptr;
    game::SpawnSystemHelper* pool = nullptr;
};

}  // namespace combattest
