// Crowds of movers: Level Map 1 with 640 patrolling trigger objects (kinematic bodies moved by their
// transforms, each with a contact receiver), one whole frame; beside it a raw b2World::Step of the
// same 640 bodies over the same ground, moved the same way, so the figures show what the engine
// adds on top of Box2D.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "engine/content/ProjectSettings.hpp"
#include "engine/content/Resources.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Body.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CompositeCollider.hpp"
#include "engine/physics/ContactReceiver.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/core/LevelManager.hpp"

namespace engine {

constexpr int kMovers = 640;
constexpr float kFrame = 1.0f / 60;

// Walks to and fro along x over a few units and counts what it touches.
class BenchPatrol : public Component, public ContactReceiver {
public:
    Vec3 home{};
    float phase = 0;
    long touches = 0;
    void Start() override { home = transform().position(); }
    void Update() override {
        phase += engine().time.deltaTime;
        transform().setPosition(home + Vec3{2.5f * std::sin(phase), 0, 0});
    }
    void OnTriggerEnter2D(Collider&) override { ++touches; }
    void OnTriggerStay2D(Collider&) override { ++touches; }
};
DUSK_COMPONENT(BenchPatrol);

namespace {

// Where mover i walks: spread along the level, one to three units above its floor.
Vec2 moverHome(int i) { return {4.0f + static_cast<float>(i % 200) * 1.0f, -2.0f + static_cast<float>(i / 200) * 1.5f}; }

// Level Map 1 built into a fresh engine; false when the assets lack it.
bool loadLevel1(Engine& engine) {
    ProjectSettings::install(engine, ProjectSettings::defaults());
    Ref<SceneObject> map = Resources::of(engine).load(game::LevelManager::LevelMapPath(1));
    if (!map) return false;
    engine.Instantiate(*map);
    return true;
}

void movers640(benchmark::State& state) {
    LogCapture quiet;
    Engine engine;
    if (!loadLevel1(engine)) return state.SkipWithError("no \"Level Map 1\" in the assets");
    const int layer = ProjectSettings::active().layer("Enemies");
    std::vector<BenchPatrol*> movers;
    for (int i = 0; i < kMovers; ++i) {
        SceneObject& o = engine.createObject("Mover");
        o.layer = layer;
        o.transform().setPosition(moverHome(i));
        o.AddComponent<Body>()->bodyType = BodyType::Kinematic;
        auto* box = o.AddComponent<BoxCollider>();
        box->setSize({0.8f, 0.8f});
        box->isTrigger = true;
        auto* patrol = o.AddComponent<BenchPatrol>();
        patrol->phase = static_cast<float>(i) * 0.37f;
        movers.push_back(patrol);
    }
    for (int i = 0; i < 60; ++i) engine.frame(kFrame);  // settled into their walks
    for (auto _ : state) engine.frame(kFrame);
    long touches = 0;
    for (const BenchPatrol* m : movers) touches += m->touches;
    if (touches == 0) state.SkipWithError("the movers touched nothing");
    state.counters["touches/frame"] = benchmark::Counter(static_cast<double>(touches) / static_cast<double>(state.iterations() + 60));
}

void box2dStep640(benchmark::State& state) {
    LogCapture quiet;
    // The same ground, taken from the engine's own build of the level.
    Engine engine;
    if (!loadLevel1(engine)) return state.SkipWithError("no \"Level Map 1\" in the assets");
    engine.frame(kFrame);
    b2World world({0, -9.81f});
    for (const CompositeCollider* ground : engine.FindObjectsOfType<CompositeCollider>()) {
        b2BodyDef def;
        b2Body* body = world.CreateBody(&def);
        for (const Rect& r : ground->rects()) {
            b2PolygonShape box;
            box.SetAsBox(r.width / 2, r.height / 2, {r.x + r.width / 2, r.y + r.height / 2}, 0);
            b2FixtureDef fixture;
            fixture.shape = &box;
            fixture.isSensor = ground->isTrigger;
            body->CreateFixture(&fixture);
        }
    }
    std::vector<b2Body*> bodies;
    for (int i = 0; i < kMovers; ++i) {
        b2BodyDef def;
        def.type = b2_kinematicBody;
        const Vec2 at = moverHome(i);
        def.position.Set(at.x, at.y);
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(0.4f, 0.4f);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.isSensor = true;
        body->CreateFixture(&fixture);
        bodies.push_back(body);
    }
    float t = 0;
    for (auto _ : state) {
        t += kFrame;
        for (int i = 0; i < kMovers; ++i) {
            const Vec2 home = moverHome(i);
            bodies[static_cast<size_t>(i)]->SetTransform({home.x + 2.5f * std::sin(t + static_cast<float>(i) * 0.37f), home.y}, 0);
        }
        world.Step(0.02f, 8, 3);
    }
    state.counters["contacts"] = static_cast<double>(world.GetContactCount());
}

BENCHMARK(movers640)->Name("Game/Movers640")->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(box2dStep640)->Name("Physics/Box2DStep640")->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
