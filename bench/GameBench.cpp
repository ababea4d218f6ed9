// The ray-cast mover's cost: one Controller2D.Move (4 horizontal + 4 vertical rays, and the
// downward probe of the slope check) while the character runs over the ground of "Level Map 1".
#include <benchmark/benchmark.h>

#include "engine/content/ProjectSettings.hpp"
#include "engine/content/Resources.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "game/core/LevelManager.hpp"
#include "game/player/Controller2D.hpp"

namespace {

void ControllerMove(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::Engine engine;
    engine::ProjectSettings::install(engine, engine::ProjectSettings::defaults());
    engine::Ref<engine::SceneObject> map = engine::Resources::of(engine).load(game::LevelManager::LevelMapPath(1));
    if (!map) return state.SkipWithError("no \"Level Map 1\" in the assets");
    engine.Instantiate(*map);
    engine.frame(1.0f / 60);  // start-up: the tilemap's colliders, the mover's ray spacing
    game::Controller2D* mover = engine.FindObjectOfType<game::Controller2D>();
    if (!mover) return state.SkipWithError("Level Map 1 has no character");
    engine::Transform& hero = mover->transform();
    const float startX = hero.position().x;

    // Running at 3 units per second with a frame of gravity, to and fro over the opening flat.
    float dx = 3.0f / 60;
    int64_t grounded = 0;
    for (auto _ : state) {
        mover->Move({dx, -0.01f, 0}, false);
        const float x = hero.position().x;
        if ((x > startX + 10 && dx > 0) || (x < startX && dx < 0)) dx = -dx;
        grounded += mover->collisions.below;
    }
    // Share of the moves that ended on the ground: the rays did find the level.
    state.counters["grounded"] = static_cast<double>(grounded) / static_cast<double>(state.iterations());
}
BENCHMARK(ControllerMove)->Name("Game/ControllerMove");

}  // namespace
