// One typical play frame drawn offscreen by SDL's software renderer at 1280x720: two parallax
// layers, 250 visible tiles in two tile layers, 150 sprites (some translucent, half of them
// mirrored) and 100 particles, with the camera drifting. The frame includes the engine's own frame loop. The interface
// (about 40 widgets) is measured by the interface's benchmark, which adds itself as an overlay.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/content/ProjectSettings.hpp"
#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleEmitter.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/RepeatingBackground.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TileLayerRenderer.hpp"

namespace {

using namespace engine;

void addBackground(Engine& engine, const char* sprite, Vec3 at, float parallax, int order) {
    SceneObject& o = engine.createObject(sprite);
    o.transform().setPosition(at);
    auto* b = o.AddComponent<RepeatingBackground>();
    b->sprite = SpriteRef::load(sprite);
    b->parallax = parallax;
    b->sortingLayer.name = "Background";
    b->orderInLayer = order;
}

struct Run {
    int row, first, last;  // cells [first, last] of a row
};

// A tile layer of runs of cells; the top row of each block of runs is grass.
int addTiles(Engine& engine, const char* layer, std::initializer_list<Run> runs) {
    auto* tiles = engine.createObject(layer).AddComponent<TileLayerRenderer>();
    tiles->sortingLayer.name = layer;
    const SpriteRef top = SpriteRef::load("Tiles/top"), fill = SpriteRef::load("Tiles/fill");
    int cells = 0;
    for (const Run& run : runs)
        for (int x = run.first; x <= run.last; ++x, ++cells)
            tiles->setCell(x, run.row, tiles->cell(x, run.row + 1) ? fill : top);
    return cells;
}

void renderFrame(benchmark::State& state) {
    ProjectSettings::active();
    Engine engine;
    Renderer& renderer = engine.addSystem<Renderer>(engine, RenderMode::Headless);
    if (!renderer.ok()) return state.SkipWithError("no offscreen target");

    SceneObject& eye = engine.createObject("Main Camera");
    eye.tag = "MainCamera";
    auto* camera = eye.AddComponent<Camera>();

    addBackground(engine, "Sky", {0, -5, 0}, 1, -10);
    addBackground(engine, "Hills", {0, 3, 0}, 0.5f, -5);
    // The view shows columns -9 to 8 and rows -5 to 4: a back wall, the ground and two ledges.
    const int tiles =
        addTiles(engine, "Background", {{2, -9, 8}, {1, -9, 8}, {0, -9, 8}, {-1, -9, 8}, {-2, -9, 8}, {-3, -9, 8},
                                        {-4, -9, 8}, {-5, -9, 8}}) +
        addTiles(engine, "Ground", {{3, -8, 8}, {0, -9, 7}, {-2, -9, 8}, {-3, -9, 8}, {-4, -9, 8}, {-5, -9, 8}});
    if (tiles != 250) return state.SkipWithError("the scene lost its 250 tiles");

    const SpriteRef frames[] = {SpriteRef::load("Hero/run/0"), SpriteRef::load("Hero/run/1"), SpriteRef::load("Coin"),
                                SpriteRef::load("Hero/idle")};
    for (int i = 0; i < 150; ++i) {
        SceneObject& o = engine.createObject("sprite");
        o.transform().setPosition({-8.5f + static_cast<float>(i * 37 % 170) * 0.1f, -4.5f + static_cast<float>(i * 53 % 90) * 0.1f, 0});
        auto* r = o.AddComponent<SpriteRenderer>();
        r->sprite = frames[i % 4];
        r->flipX = i % 2 == 1;
        r->sortingLayer.name = i % 3 == 0 ? "Enemies" : "Items";
        r->color = i % 5 == 0 ? Color{1, 1, 1, 0.7f} : Color::white();
    }

    SceneObject& sparks = engine.createObject("sparks");
    sparks.SetActive(false);
    auto* fx = sparks.AddComponent<ParticleEmitter>();
    fx->sortingLayer.name = "Effects";
    fx->burstCount = 100;
    fx->lifetime = 1e6f;
    fx->speedMin = fx->speedMax = 0;
    fx->radius = 5;
    fx->startSize = fx->endSize = 0.15f;
    fx->endColor = {1, 0.8f, 0.3f, 0.5f};
    sparks.SetActive(true);

    int frame = 0;
    for (auto _ : state) {
        // A drift small enough to keep the same cells in view.
        const float t = static_cast<float>(frame++) * 0.05f;
        eye.transform().setPosition({0.1f * std::sin(t), 0.1f * std::cos(t), -10});
        engine.frame(1.0f / 60);
    }
    benchmark::DoNotOptimize(camera);
    state.counters["drawn"] = renderer.framesDrawn();
}

BENCHMARK(renderFrame)->Name("Render/Frame")->Unit(benchmark::kMillisecond);

}  // namespace
