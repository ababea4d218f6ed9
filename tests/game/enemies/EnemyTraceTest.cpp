// The trace's enemy fields on the levels as they are played: every enemy listed until it is removed,
// with `active`, `hitbox` and `flags` following what happens to it; projectiles by name; cannons with
// their last launch.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/Resources.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"
#include "game/core/FreshProgressTest.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GameRun.hpp"
#include "game/enemies/EnemyAI.hpp"
#include "game/enemies/FallingProjectileBulletBullet.hpp"
#include "game/enemies/SimpleFlyingEnemy.hpp"
#include "game/enemies/SmartProjectileAttack.hpp"
#include "game/player/Player.hpp"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60;

class EnemyTraceTest : public testsupport::FreshProgressTest {
protected:
    void play(int level) {
        engine::RunOptions options;
        options.level = level;
        std::string error;
        ASSERT_TRUE(hooks.startLevel(engine, options, error)) << error;
        frames(130);  // past the start panel
        ASSERT_NE(GameManager::Instance.get(), nullptr);
        ASSERT_EQ(GameManager::Instance->State(), GameState::Playing);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kFrame);
    }
    nlohmann::json line() {
        nlohmann::json out;
        hooks.traceFields(engine, out);
        return out;
    }
    // The entry of the enemy of that name (there must be exactly one), or null when it is not listed.
    static nlohmann::json entryOf(const nlohmann::json& line, const std::string& name) {
        nlohmann::json found;
        int seen = 0;
        for (const auto& e : line["enemies"])
            if (e["name"] == name) {
                found = e;
                ++seen;
            }
        EXPECT_LE(seen, 1) << name;
        return found;
    }
    static std::vector<std::string> flagsOf(const nlohmann::json& entry) { return entry["flags"].get<std::vector<std::string>>(); }
    engine::SceneObject& object(const char* name) {
        engine::SceneObject* o = engine.Find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    void hit(const char* name) {
        engine::SceneObject& o = object(name);
        auto* walker = o.GetComponent<EnemyAI>();
        ASSERT_NE(walker, nullptr) << name;
        walker->TakeDamage(1, {0, 0}, &GameManager::Instance->Player()->sceneObject(), {0, 0, 0});
        frames(30);  // past the 0.35 s stand
    }
    engine::GameHooks hooks = makeGameHooks();
};

TEST_F(EnemyTraceTest, EntriesFollowWhatHappensToEachEnemy) {
    ASSERT_NO_FATAL_FAILURE(play(7));
    nlohmann::json start = line();
    ASSERT_EQ(start["enemies"].size(), 16u);  // every enemy of "Level Map 7", each kind
    for (const auto& e : start["enemies"]) {
        EXPECT_EQ(e["active"], true) << e["name"];
        EXPECT_EQ(e["dead"], false) << e["name"];
    }
    struct Row {
        const char* name;
        bool hitbox;
        std::vector<std::string> flags;
    };
    // At the start: walkers and the bird playing, the flier sweeping left and down, a pop-up
    // hidden with its collider off, the snail out of its shell.
    const Row atStart[] = {{"Snail", true, {"isPlaying"}},
                           {"Bird", true, {"isPlaying"}},
                           {"Gunner", true, {"isPlaying"}},
                           {"Dasher", true, {"isPlaying"}}};
    for (const Row& r : atStart) {
        const nlohmann::json e = entryOf(start, r.name);
        ASSERT_FALSE(e.is_null()) << r.name;
        EXPECT_EQ(e["hitbox"], r.hitbox) << r.name;
        EXPECT_EQ(flagsOf(e), r.flags) << r.name;
    }
    for (const auto& e : start["enemies"]) {
        if (e["name"] == "PopUp") {
            EXPECT_EQ(e["hitbox"], false);
            EXPECT_EQ(e["state"], "HIDDEN");
        }
    }
    // The fliers' flags are their sweep's directions of the moment.
    for (const SimpleFlyingEnemy* f : engine.FindObjectsOfType<SimpleFlyingEnemy>()) {
        std::vector<std::string> expected{"isPlaying"};
        if (f->isMovingRight) expected.push_back("isMovingRight");
        if (f->isMovingTop) expected.push_back("isMovingTop");
        bool listed = false;
        for (const auto& e : start["enemies"])
            listed = listed || (e["x"] == f->transform().position().x && flagsOf(e) == expected);
        EXPECT_TRUE(listed);
    }

    // Two of the snail's three hits: in its shell, one hit left, still listed as alive.
    hit("Snail");
    hit("Snail");
    nlohmann::json e = entryOf(line(), "Snail");
    EXPECT_EQ(e["health"], 1);
    EXPECT_EQ(flagsOf(e), (std::vector<std::string>{"isPlaying", "isSocking"}));

    // Deactivated: still listed, inactive and without a hitbox.
    object("Gunner").SetActive(false);
    e = entryOf(line(), "Gunner");
    EXPECT_EQ(e["active"], false);
    EXPECT_EQ(e["hitbox"], false);

    // Killed: dead, its colliders off, listed until it is removed a second later.
    hit("Dasher");
    hit("Dasher");
    e = entryOf(line(), "Dasher");
    EXPECT_EQ(e["dead"], true);
    EXPECT_EQ(e["hitbox"], false);
    EXPECT_EQ(flagsOf(e), std::vector<std::string>{"isDead"});
    frames(60);
    EXPECT_TRUE(entryOf(line(), "Dasher").is_null());
    EXPECT_EQ(line()["enemies"].size(), 15u);
}

TEST_F(EnemyTraceTest, ProjectilesGoByNameAndCannonsShowTheirLastLaunch) {
    ASSERT_NO_FATAL_FAILURE(play(8));
    nlohmann::json cannons = line()["cannons"];
    ASSERT_EQ(cannons.size(), engine.FindObjectsOfType<SmartProjectileAttack>().size());
    ASSERT_GE(cannons.size(), 4u);
    for (const auto& c : cannons) {
        for (const char* key : {"name", "angle", "force", "isAvailable"}) EXPECT_TRUE(c.contains(key)) << key;
    }

    // A cannon aiming at its marked spot, told to shoot: busy while it aims and reloads, its launch
    // the one shown.
    SmartProjectileAttack* cannon = nullptr;
    for (SmartProjectileAttack* c : engine.FindObjectsOfType<SmartProjectileAttack>())
        if (!cannon && c->fixedTarget) cannon = c;
    ASSERT_NE(cannon, nullptr);
    for (int i = 0; i < 600 && !cannon->isAvailable; ++i) frames(1);
    ASSERT_TRUE(cannon->Shoot(nullptr));
    frames(3);
    const nlohmann::json busy = line();
    const auto launched = [&] {
        for (const auto& c : busy["cannons"])
            if (c["name"] == cannon->sceneObject().name && c["isAvailable"] == false) return c;
        return nlohmann::json();
    }();
    ASSERT_FALSE(launched.is_null());
    EXPECT_FLOAT_EQ(launched["angle"].get<float>(), cannon->lastLaunch().angle);
    EXPECT_FLOAT_EQ(launched["force"].get<float>(), cannon->lastLaunch().force);

    // A falling bullet let go, a turret's shot and the cannon's arrow, each under its own name.
    engine::Ref<engine::SceneObject> bulletT = engine::Resources::of(engine).load("Projectiles/FallingBullet");
    ASSERT_TRUE(bulletT);
    engine::SceneObject& bullet = engine.Instantiate(*bulletT, engine::Vec3{20, 8, 0});
    bullet.GetComponent<FallingProjectileBulletBullet>()->Action({1, 0}, 1, nullptr);
    frames(240);  // the turrets have fired by now
    const nlohmann::json later = line();
    std::vector<std::string> names;
    for (const auto& p : later["projectiles"]) names.push_back(p["name"]);
    for (const char* name : {"FallingBullet", "PathedShot"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name << " in " << ::testing::PrintToString(names);
}

}  // namespace
}  // namespace game
