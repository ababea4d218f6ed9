// Shooters and monsters: the cannon's aim search for both kinds of aim, and a whole frame of "Level
// Map 8" crowded with 300 enemies (walkers and cannons, one-hit monsters and mines) and 200
// projectiles in flight (darts, falling bullets and turret shots).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/app/CommandLine.hpp"
#include "engine/app/GameHooks.hpp"
#include "engine/content/Resources.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/storage/ActiveSettings.hpp"
#include "game/common/SpawnSystemHelper.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GameRun.hpp"
#include "game/enemies/FallingProjectileBulletBullet.hpp"
#include "game/enemies/PathedProjectile.hpp"
#include "game/enemies/SmartProjectileAttack.hpp"
#include "game/player/Player.hpp"
#include "game/player/SimpleProjectile.hpp"

namespace {

constexpr float kDt = 1.0f / 60;
constexpr float kSample = 0.1f * 0.02f;  // stepCheck x the fixed step

// FixedForce 20 (or FixedAngle 45) at a target 10 units right, level with the muzzle.
void AimSearch(benchmark::State& state) {
    game::SmartProjectileAttack cannon;
    cannon.shootingType = state.range(0) ? game::SmartProjectileAttack::ShootingType::FixedForce
                                         : game::SmartProjectileAttack::ShootingType::FixedAngle;
    cannon.fixedAngle = 45;
    cannon.isTargetRight = true;
    for (auto _ : state) {
        cannon.force = 20;
        auto launch = cannon.SearchLaunch({0, 0}, {10, 0}, -9.81f, kSample);
        benchmark::DoNotOptimize(launch);
    }
    state.SetLabel(state.range(0) ? "FixedForce 20" : "FixedAngle 45");
}
BENCHMARK(AimSearch)->Name("Shooters/AimSearch")->Arg(1)->Arg(0);

struct Crowded {
    engine::LogCapture quiet;
    engine::Engine engine;
    bool ok = false;
    std::string error;
    explicit Crowded(int level) {
        engine::installSettings(engine::SettingsStore::openMemory());
        engine::RunOptions options;
        options.level = level;
        engine::GameHooks hooks = game::makeGameHooks();
        if (!hooks.startLevel(engine, options, error)) return;
        for (int i = 0; i < 130; ++i) engine.frame(kDt);  // past the start panel: playing
        const game::GameManager* manager = game::GameManager::Instance.get();
        ok = manager && manager->Player() && manager->State() == game::GameState::Playing;
    }
    engine::SceneObject* place(const char* path, engine::Vec3 at) {
        engine::Ref<engine::SceneObject> t = engine::Resources::of(engine).load(path);
        if (!t) {
            error = std::string("no template ") + path;
            return nullptr;
        }
        return &engine.Instantiate(*t, at);
    }
};

// The frame goal is for "Level Map 7" with its own walkers, fliers, hoppers and spiders; until those
// are in the game the crowd is built from the kinds that exist, on "Level Map 8".
void CrowdFrame(benchmark::State& state) {
    Crowded level(8);
    if (!level.ok) return state.SkipWithError("Level Map 8 did not start");
    const char* kinds[] = {"Enemies/Patroller", "Enemies/AimedCannon", "Enemies/Mine", "Enemies/UpDownMonster",
                           "Enemies/SwimFish", "Enemies/Fireball"};
    // 100 walkers and cannons on the ground, 100 monsters and 100 mines spread along the level.
    for (int i = 0; i < 100; ++i) {
        const float x = 10 + 1.6f * static_cast<float>(i);
        level.place(kinds[i % 2], {x, 0, 0});
        level.place(kinds[3 + i % 3], {x + 0.5f, 6, 0});
        level.place(kinds[2], {x + 0.8f, 8, 0});
    }
    if (!level.error.empty()) return state.SkipWithError(level.error.c_str());
    // 200 projectiles: darts, falling bullets and turret shots high above the path.
    engine::Ref<engine::SceneObject> dartT = engine::Resources::of(level.engine).load("Projectiles/Dart");
    game::SpawnSystemHelper::PreloadObject(dartT, 70);
    engine::SceneObject& runner = game::GameManager::Instance->Player()->sceneObject();
    for (int i = 0; i < 200; ++i) {
        const engine::Vec3 at{10 + 0.8f * static_cast<float>(i), 12, 0};
        if (i % 3 == 0) {
            engine::SceneObject* o = game::SpawnSystemHelper::GetNextObject(dartT, false).get();
            auto* d = o ? o->GetComponent<game::SimpleProjectile>() : nullptr;
            if (!d) return state.SkipWithError("no dart from the pool");
            o->transform().setPosition(at);
            d->Initialize(&runner, {i % 2 ? 1.0f : -1.0f, 0}, {0, 0}, false, false, 1, 14);
            d->timeToLive = 1e9f;
            o->SetActive(true);
        } else if (i % 3 == 1) {
            engine::SceneObject* o = level.place("Projectiles/FallingBullet", at);
            if (auto* b = o ? o->GetComponent<game::FallingProjectileBulletBullet>() : nullptr) b->Action({1, 0}, 2, nullptr);
        } else {
            engine::SceneObject* o = level.place("Projectiles/PathedShot", at);
            engine::SceneObject& far = level.engine.createObject("Far");
            far.transform().setPosition({at.x, 400, 0});
            if (auto* p = o ? o->GetComponent<game::PathedProjectile>() : nullptr) p->Initalize(&far, 1);
        }
    }
    if (!level.error.empty()) return state.SkipWithError(level.error.c_str());
    level.engine.frame(kDt);
    for (auto _ : state) level.engine.frame(kDt);
}
BENCHMARK(CrowdFrame)->Name("Enemies/CrowdFrame")->Unit(benchmark::kMicrosecond);

}  // namespace
