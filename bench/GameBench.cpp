// The ray-cast mover's cost: one Controller2D.Move (4 horizontal + 4 vertical rays, and the
// downward probe of the slope check) while running over the ground of a level-sized world of
// static colliders: 200 units of ground strips with slopes, one-way platforms, walls and pits.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/content/ProjectSettings.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PolygonCollider.hpp"
#include "game/player/Controller2D.hpp"

namespace {

using engine::Vec2;

engine::SceneObject& placed(engine::Engine& engine, const char* layer, const char* tag, Vec2 position) {
    engine::SceneObject& o = engine.createObject("Piece");
    o.layer = engine::ProjectSettings::active().layer(layer);
    o.tag = tag;
    o.transform().setPosition(position);
    return o;
}

void box(engine::Engine& engine, const char* layer, const char* tag, Vec2 lowerLeft, Vec2 size) {
    placed(engine, layer, tag, lowerLeft + size * 0.5f).AddComponent<engine::BoxCollider>()->setSize(size);
}

// Ground in 6-unit strips over 200 units, every fifth strip a 30° ramp up and down, a one-way
// platform and a wall block above every other strip: about as many shapes as a merged level has.
void buildLevel(engine::Engine& engine) {
    for (int i = 0; i < 34; ++i) {
        float x = i * 6.0f;
        box(engine, "Ground", "Untagged", {x, -2}, {6, 2});
        if (i % 5 == 2) {
            float h = 2 * std::tan(30 * engine::kDeg2Rad);
            placed(engine, "Ground", "Untagged", {x, 0})
                .AddComponent<engine::PolygonCollider>()
                ->setPoints({{1, 0}, {3, 0}, {3, h}});
            placed(engine, "Ground", "Untagged", {x, 0})
                .AddComponent<engine::PolygonCollider>()
                ->setPoints({{3, 0}, {5, 0}, {3, h}});
        }
        if (i % 2 == 0) box(engine, "Platform", "Through", {x + 1, 3}, {3, 0.3f});
        if (i % 2 == 1) box(engine, "Ground", "Untagged", {x + 2, 5}, {1, 4});
    }
}

void ControllerMove(benchmark::State& state) {
    engine::Engine engine;
    buildLevel(engine);
    engine::SceneObject& hero = placed(engine, "Player", "Player", {8, 0.5f});
    hero.AddComponent<engine::BoxCollider>()->setSize({0.6f, 1});
    auto* mover = hero.AddComponent<game::Controller2D>();
    mover->collisionMask = engine::ProjectSettings::active().mask({"Ground", "Platform"});
    engine.frame(1.0f / 60);  // start-up: ray spacing

    // Running at 3 units per second with a frame of gravity, to and fro between x = 8 and 38.
    float dx = 3.0f / 60;
    int64_t grounded = 0;
    for (auto _ : state) {
        mover->Move({dx, -0.01f, 0}, false);
        float x = hero.transform().position().x;
        if ((x > 38 && dx > 0) || (x < 8 && dx < 0)) dx = -dx;
        grounded += mover->collisions.below;
    }
    // Share of the moves that ended on the ground: the rays did find the level.
    state.counters["grounded"] = static_cast<double>(grounded) / static_cast<double>(state.iterations());
}
BENCHMARK(ControllerMove)->Name("Game/ControllerMove");

}  // namespace
