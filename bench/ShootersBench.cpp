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

// "Level Map 7" with 100 walkers and hoppers, 100 fliers and spiders, 100 monsters and mines.
void CrowdFrame(benchmark::State& state) {
    bench::PlayingLevel level(7);
    if (!level.ok) return state.SkipWithError("Level Map 7 did not start");
    const char* ground[] = {"Enemies/Walker", "Enemies/Hopper"};
    const char* air[] = {"Enemies/Flier", "Enemies/Spider"};
    const char* monsters[] = {"Enemies/Mine", "Enemies/UpDownMonster", "Enemies/SwimFish", "Enemies/Fireball"};
    for (int i = 0; i < 100; ++i) {
        const float x = 10 + 1.6f * static_cast<float>(i);
        if (!level.place(ground[i % 2], {x, 0, 0}) || !level.place(air[i % 2], {x + 0.5f, 6, 0}) ||
            !level.place(monsters[i % 4], {x + 0.8f, 8, 0}))
            return state.SkipWithError("a crowd template is missing");
    }
    // 200 projectiles: darts, falling bullets and turret shots high above the path.
    engine::Ref<engine::SceneObject> dartT = engine::Resources::of(level.engine).load("Projectiles/Dart");
    if (!dartT) return state.SkipWithError("no dart template");
    game::SpawnSystemHelper::PreloadObject(dartT, 70);
    engine::SceneObject& runner = level.player->sceneObject();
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
    level.engine.frame(bench::kDt);
    for (auto _ : state) level.engine.frame(bench::kDt);
}
BENCHMARK(CrowdFrame)->Name("Enemies/CrowdFrame")->Unit(benchmark::kMicrosecond);

}  // namespace
