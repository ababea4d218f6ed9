// Shooters and monsters: the cannon's aim search for both kinds of aim, and a whole frame of "Level
// Map 7" crowded with 300 enemies (walkers and hoppers, fliers and spiders, one-hit monsters and
// mines) and 200 projectiles in flight (darts, falling bullets and turret shots).
#include <benchmark/benchmark.h>

#include "PlayingLevel.hpp"
#include "game/common/SpawnSystemHelper.hpp"
#include "game/enemies/FallingProjectileBulletBullet.hpp"
#include "game/enemies/PathedProjectile.hpp"
#include "game/enemies/SmartProjectileAttack.hpp"
#include "game/player/SimpleProjectile.hpp"

namespace {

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

// Live enemies (tagged "Enemy") and projectiles in flight, to show the crowd lasted the whole run.
int count(engine::Engine& engine, const char* tag) {
    int n = 0;
    for (const auto& o : engine.activeScene().objects()) n += !o->destroyed() && o->activeInHierarchy() && o->CompareTag(tag);
    return n;
}
int shotsInFlight(engine::Engine& engine) {
    return static_cast<int>(engine.FindObjectsOfType<game::Projectile>().size() +
                            engine.FindObjectsOfType<game::FallingProjectileBulletBullet>().size() +
                            engine.FindObjectsOfType<game::PathedProjectile>().size());
}

// "Level Map 7" with 300 enemies in bands over its whole length (100 walkers and hoppers on the
// ground, 100 fliers and spiders above them, 50 monsters higher up and 50 mines at the top, apart
// enough not to set each other off) and 200 projectiles in flight over them (darts, falling bullets,
// turret shots). The runner waits on the block at the far end, out of the crowd's reach, so every
// frame of the run has the same crowd.
void CrowdFrame(benchmark::State& state) {
    bench::PlayingLevel level(7);
    if (!level.ok) return state.SkipWithError("Level Map 7 did not start");
    engine::SceneObject& runner = level.player->sceneObject();
    runner.transform().setPosition({173, 12.05f, 0});
    const char* ground[] = {"Enemies/Imp", "Enemies/Hopper", "Enemies/Gunner", "Enemies/Hopper",
                            "Enemies/Dasher", "Enemies/Hopper", "Enemies/Snail", "Enemies/Hopper"};
    const char* air[] = {"Enemies/Flier", "Enemies/Spider"};
    const char* monsters[] = {"Enemies/UpDownMonster", "Enemies/SwimFish", "Enemies/Fireball"};
    for (int i = 0; i < 100; ++i) {
        const float x = 10 + 1.6f * static_cast<float>(i);
        const bool placed = level.place(ground[i % 8], {x, 0, 0}) && level.place(air[i % 2], {x + 0.5f, 4.5f, 0}) &&
                            (i % 2 ? level.place(monsters[(i / 2) % 3], {x + 0.8f, 7, 0})
                                   : level.place("Enemies/Mine", {x + 0.8f, 15.2f, 0}));
        if (!placed) return state.SkipWithError("a crowd template is missing");
    }
    // 200 projectiles between the monsters and the mines, slow enough to stay over the crowd: the
    // darts on a line of their own, or they would shoot the others down.
    engine::Ref<engine::SceneObject> dartT = engine::Resources::of(level.engine).load("Projectiles/Dart");
    if (!dartT) return state.SkipWithError("no dart template");
    game::SpawnSystemHelper::PreloadObject(dartT, 70);
    for (int i = 0; i < 200; ++i) {
        const engine::Vec3 at{10 + 0.8f * static_cast<float>(i), i % 3 == 0 ? 12.2f : 13.2f, 0};
        const engine::Vec2 way{i % 2 ? 1.0f : -1.0f, 0};
        if (i % 3 == 0) {
            engine::SceneObject* o = game::SpawnSystemHelper::GetNextObject(dartT, false).get();
            auto* d = o ? o->GetComponent<game::SimpleProjectile>() : nullptr;
            if (!d) return state.SkipWithError("no dart from the pool");
            o->transform().setPosition(at);
            d->Initialize(&runner, way, {0, 0}, false, false, 1, 1);
            d->timeToLive = 1e9f;
            o->SetActive(true);
        } else if (i % 3 == 1) {
            engine::SceneObject* o = level.place("Projectiles/FallingBullet", at);
            auto* b = o ? o->GetComponent<game::FallingProjectileBulletBullet>() : nullptr;
            if (!b) return state.SkipWithError("no falling bullet template");
            b->Action(way, 1, nullptr);
        } else {
            engine::SceneObject* o = level.place("Projectiles/PathedShot", at);
            auto* p = o ? o->GetComponent<game::PathedProjectile>() : nullptr;
            if (!p) return state.SkipWithError("no pathed shot template");
            engine::SceneObject& far = level.engine.createObject("Far");
            far.transform().setPosition({at.x + 300 * way.x, at.y, 0});
            p->Initalize(&far, 1);
        }
    }
    level.engine.frame(bench::kDt);
    const int enemies = count(level.engine, "Enemy"), shots = shotsInFlight(level.engine);
    for (auto _ : state) level.engine.frame(bench::kDt);
    state.counters["enemies"] = enemies;
    state.counters["enemiesAfter"] = count(level.engine, "Enemy");
    state.counters["shots"] = shots;
    state.counters["shotsAfter"] = shotsInFlight(level.engine);
}
BENCHMARK(CrowdFrame)->Name("Enemies/CrowdFrame")->Unit(benchmark::kMicrosecond);

}  // namespace
