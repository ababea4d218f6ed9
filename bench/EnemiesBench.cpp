// Enemies on "Level Map 7": one walker's frame and late frame with everything it checks switched
// on (the ledge probe, the aiming ray, the hurry line and Move).
#include <benchmark/benchmark.h>

#include "PlayingLevel.hpp"
#include "game/enemies/EnemyAI.hpp"

namespace {

using bench::kDt;

void WalkerFrame(benchmark::State& state) {
    bench::PlayingLevel level(7);
    if (!level.ok) return state.SkipWithError("Level Map 7 did not start");
    engine::SceneObject* o = level.place("Enemies/Gunner", {10, 0, 0});
    auto* walker = o ? o->GetComponent<game::EnemyAI>() : nullptr;
    if (!walker) return state.SkipWithError("no gunner template");
    walker->moveFastWhenDetectPlayer = true;
    walker->fireRate = 1e9f;  // the ray sees the character; the shot itself is not measured
    level.engine.frame(kDt);
    level.engine.frame(kDt);
    level.engine.time.deltaTime = kDt;
    for (auto _ : state) {
        walker->Update();
        walker->LateUpdate();
    }
}
BENCHMARK(WalkerFrame)->Name("Enemies/WalkerFrame");

}  // namespace
