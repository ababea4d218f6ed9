// Fights on "Level Map 4", the level with the most of them: one dart's frame with its sweep, one
// patroller's frame and late frame (probe fan and Move), and a whole frame of the level with 100
// patrollers and 200 darts added.
#include <benchmark/benchmark.h>

#include "PlayingLevel.hpp"
#include "engine/content/ProjectSettings.hpp"
#include "game/common/SpawnSystemHelper.hpp"
#include "game/core/GlobalValue.hpp"
#include "game/core/LevelManager.hpp"
#include "game/enemies/CheckTargetHelper.hpp"
#include "game/enemies/SmartEnemyGrounded.hpp"
#include "game/player/Player.hpp"
#include "game/player/SimpleProjectile.hpp"

namespace {

using bench::kDt;

// Level Map 4 with patrollers and darts.
struct Level : bench::PlayingLevel {
    Level() : PlayingLevel(4) {}
    engine::SceneObject* patroller(float x) { return place("Enemies/Patroller", {x, 0, 0}); }
    // Takes a dart from the pool and gives it its position, owner and direction before SetActive,
    // so it is fully set up once it is switched on. Returns null if the pool hands out nothing or
    // the object has no SimpleProjectile.
    game::SimpleProjectile* dart(engine::Vec3 at, float direction) {
        engine::Ref<engine::SceneObject> t = engine::Resources::of(engine).load("Projectiles/Dart");
        engine::SceneObject* o = game::SpawnSystemHelper::GetNextObject(t, false).get();
        auto* d = o ? o->GetComponent<game::SimpleProjectile>() : nullptr;
        if (!d) return nullptr;
        o->transform().setPosition(at);
        d->Initialize(&player->sceneObject(), {direction, 0}, {0, 0}, false, false, 1, 14);
        // Large enough that the dart does not run out of time during a long measurement.
        d->timeToLive = 1e9f;
        o->SetActive(true);
        return d;
    }
};

void DartFrame(benchmark::State& state) {
    Level level;
    if (!level.ok) return state.SkipWithError("Level Map 4 did not start");
    game::SimpleProjectile* d = level.dart({10, 12, 0}, 1);  // through open sky
    if (!d) return state.SkipWithError("no dart from the pool");
    engine::Transform& t = d->transform();
    // The loop calls the hooks directly instead of running engine.frame, so the time step they
    // read is set by hand.
    level.engine.time.deltaTime = kDt;
    for (auto _ : state) {
        d->Update();
        d->LateUpdate();
        // Keeps one dart flying between x = 10 and x = 40 however many iterations run. The jump
        // back and its extra LateUpdate fall inside the timed loop, but only on the iteration that
        // passes 40.
        if (t.position().x > 40) {
            t.setPosition({10, 12, 0});
            d->LateUpdate();
        }
    }
    if (d->isDestroy) state.SkipWithError("the dart hit something: the sweep was not measured in flight");
}
BENCHMARK(DartFrame)->Name("Combat/DartFrame");

void EnemyFrame(benchmark::State& state) {
    Level level;
    if (!level.ok) return state.SkipWithError("Level Map 4 did not start");
    engine::SceneObject* o = level.patroller(14);
    if (!o) return state.SkipWithError("no patroller template");
    auto* probe = o->GetComponent<game::CheckTargetHelper>();
    if (probe) probe->numberLineCheck = 5;  // six lines
    // One whole frame runs before timing, with the line count already set, so the patroller's
    // first-frame work is not measured.
    level.engine.frame(kDt);
    auto* enemy = o->GetComponent<game::SmartEnemyGrounded>();
    level.engine.time.deltaTime = kDt;
    for (auto _ : state) {
        enemy->Update();
        enemy->LateUpdate();
    }
}
BENCHMARK(EnemyFrame)->Name("Combat/EnemyFrame");

void CrowdFrame(benchmark::State& state) {
    Level level;
    if (!level.ok) return state.SkipWithError("Level Map 4 did not start");
    // Spaced 1.8 apart, from x = 12 to 12 + 1.8 * 99 = 190.2, so the crowd is spread along the
    // level.
    for (int i = 0; i < 100; ++i) level.patroller(12 + 1.8f * static_cast<float>(i));
    engine::Ref<engine::SceneObject> t = engine::Resources::of(level.engine).load("Projectiles/Dart");
    // Asks the pool for as many darts as the next loop takes, ahead of the measured frames.
    game::SpawnSystemHelper::PreloadObject(t, 200);
    // Darts start at y = 6 from x = 12 to 191.1; even ones fly left and odd ones right, so they
    // cross the patrollers' stretch both ways.
    for (int i = 0; i < 200; ++i) level.dart({12 + 0.9f * static_cast<float>(i), 6, 0}, i % 2 ? 1.0f : -1.0f);
    level.engine.frame(kDt);
    for (auto _ : state) level.engine.frame(kDt);
}
BENCHMARK(CrowdFrame)->Name("Combat/CrowdFrame")->Unit(benchmark::kMicrosecond);

}  // namespace
