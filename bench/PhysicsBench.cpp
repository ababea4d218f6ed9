// Physics query and contact costs. The engine's rays are measured against the same rays through
// raw Box2D (b2World::RayCast collecting every fixture, then a sort), on one level-sized world of
// 2,000 static colliders, so the figures show what the engine layer adds on top of Box2D.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/content/ProjectSettings.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/Body.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/ContactReceiver.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/PolygonCollider.hpp"

namespace {

using engine::Vec2;

// Deterministic numbers, so every run measures the same world.
class Lcg {
public:
    explicit Lcg(uint32_t seed) : state_(seed) {}
    float next(float lo, float hi) {
        state_ = state_ * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
    }

private:
    uint32_t state_;
};

// One static piece of the level: a box (centre, size) or a slope (a right triangle around centre).
struct Piece {
    Vec2 centre;
    std::vector<Vec2> points;  // local, around the centre
};

// 2,000 pieces over a 500 x 30 level: 70% boxes, 30% slopes facing either way.
const std::vector<Piece>& level() {
    static const std::vector<Piece> pieces = [] {
        std::vector<Piece> out;
        Lcg r(7);
        for (int i = 0; i < 2000; ++i) {
            Piece p;
            p.centre = {r.next(0, 500), r.next(0, 30)};
            const float w = r.next(0.5f, 3), h = r.next(0.5f, 2);
            if (i % 10 < 7) {
                p.points = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
            } else {
                const float s = r.next(0, 1) < 0.5f ? 1.0f : -1.0f;
                p.points = {{-w / 2 * s, -h / 2}, {w / 2 * s, -h / 2}, {w / 2 * s, h / 2}};
            }
            out.push_back(std::move(p));
        }
        return out;
    }();
    return pieces;
}

struct Ray {
    Vec2 origin, direction;
    float length;
};

// Long rays across the level in every direction.
std::vector<Ray> longRays() {
    std::vector<Ray> rays;
    Lcg r(11);
    for (int i = 0; i < 256; ++i) {
        const float a = r.next(0, 2 * engine::kPi);
        rays.push_back({{r.next(20, 480), r.next(0, 30)}, {std::cos(a), std::sin(a)}, 30});
    }
    return rays;
}

// One character move: a 0.8 x 1.2 box standing on a piece of the level casts 8 rays sideways and
// 8 down, each the skin width plus one step's travel long, from just inside its edges.
std::vector<std::vector<Ray>> moves() {
    std::vector<std::vector<Ray>> out;
    Lcg r(13);
    const float skin = 0.015f, reach = skin + 0.1f;
    for (int m = 0; m < 64; ++m) {
        const Piece& ground = level()[static_cast<size_t>(r.next(0, 1999.99f))];
        float top = -1e9f;
        for (Vec2 v : ground.points) top = std::max(top, v.y);
        const Vec2 c{ground.centre.x + r.next(-0.3f, 0.3f), ground.centre.y + top + 0.6f + r.next(0, 0.05f)};
        const float left = c.x - 0.4f + skin, right = c.x + 0.4f - skin;
        const float bottom = c.y - 0.6f + skin, high = c.y + 0.6f - skin;
        std::vector<Ray> move;
        for (int i = 0; i < 8; ++i) move.push_back({{right, bottom + (high - bottom) * i / 7.0f}, {1, 0}, reach});
        for (int i = 0; i < 8; ++i) move.push_back({{left + (right - left) * i / 7.0f, bottom}, {0, -1}, reach});
        out.push_back(std::move(move));
    }
    return out;
}

// The level as components in an engine.
class EngineLevel {
public:
    EngineLevel() {
        engine::ProjectSettings::active();
        physics = &engine::PhysicsWorld::of(engine);
        const int ground = engine::ProjectSettings::active().layer("Ground");
        for (const Piece& p : level()) {
            engine::SceneObject& o = engine.createObject("Piece");
            o.layer = ground;
            o.transform().setPosition(p.centre);
            if (p.points.size() == 4) o.AddComponent<engine::BoxCollider>()->setSize(p.points[2] - p.points[0]);
            else o.AddComponent<engine::PolygonCollider>()->setPoints(p.points);
        }
        physics->sync();
        mask = engine::ProjectSettings::active().mask({"Ground", "Platform"});
    }
    engine::Engine engine;
    engine::PhysicsWorld* physics;
    engine::LayerMask mask;
};

// The same level straight in Box2D: one static body per piece, in the same order.
class RawLevel {
public:
    RawLevel() : world({0, -9.81f}) {
        for (const Piece& p : level()) {
            b2BodyDef def;
            def.position.Set(p.centre.x, p.centre.y);
            b2Body* body = world.CreateBody(&def);
            std::vector<b2Vec2> points;
            for (Vec2 v : p.points) points.emplace_back(v.x, v.y);
            b2PolygonShape shape;
            shape.Set(points.data(), static_cast<int32>(points.size()));
            body->CreateFixture(&shape, 1);
        }
    }
    struct Hit {
        b2Fixture* fixture;
        b2Vec2 point, normal;
        float fraction;
    };
    struct CollectAll : b2RayCastCallback {
        std::vector<Hit>* hits = nullptr;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
            hits->push_back({f, point, normal, fraction});
            return 1;
        }
    };
    // Box2D reports nothing for a shape the ray starts in; the engine gives it a hit at distance 0.
    // Those are added here with a point query, so both sides find the same hits.
    struct CollectStartInside : b2QueryCallback {
        std::vector<Hit>* hits = nullptr;
        b2Vec2 origin;
        bool ReportFixture(b2Fixture* f) override {
            if (f->TestPoint(origin)) hits->push_back({f, origin, {0, 0}, 0});
            return true;
        }
    };
    void rayAll(const Ray& ray, std::vector<Hit>& hits) {
        hits.clear();
        CollectAll collect;
        collect.hits = &hits;
        const b2Vec2 p1(ray.origin.x, ray.origin.y);
        const b2Vec2 p2 = p1 + ray.length * b2Vec2(ray.direction.x, ray.direction.y);
        world.RayCast(&collect, p1, p2);
        CollectStartInside inside;
        inside.hits = &hits;
        inside.origin = p1;
        world.QueryAABB(&inside, b2AABB{p1, p1});
        std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.fraction < b.fraction; });
    }
    b2World world;
};

void rayAllHitsEngine(benchmark::State& state) {
    EngineLevel w;
    const std::vector<Ray> rays = longRays();
    std::vector<engine::RaycastHit> hits;
    size_t i = 0, total = 0;
    for (auto _ : state) {
        const Ray& ray = rays[i++ % rays.size()];
        w.physics->raycastAll(ray.origin, ray.direction, ray.length, w.mask, {}, hits);
        total += hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits/ray"] = static_cast<double>(total) / static_cast<double>(state.iterations());
}

void rayAllHitsBox2D(benchmark::State& state) {
    RawLevel w;
    const std::vector<Ray> rays = longRays();
    std::vector<RawLevel::Hit> hits;
    size_t i = 0, total = 0;
    for (auto _ : state) {
        w.rayAll(rays[i++ % rays.size()], hits);
        total += hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits/ray"] = static_cast<double>(total) / static_cast<double>(state.iterations());
}

void mover16RaysEngine(benchmark::State& state) {
    EngineLevel w;
    const auto all = moves();
    std::vector<engine::RaycastHit> hits;
    size_t i = 0, total = 0;
    for (auto _ : state) {
        // As the mover does it: the world looked up for every ray, triggers left out.
        for (const Ray& ray : all[i++ % all.size()]) {
            engine::PhysicsWorld::of(w.engine).raycastAll(ray.origin, ray.direction, ray.length, w.mask, {.includeTriggers = false}, hits);
            total += hits.size();
            benchmark::DoNotOptimize(hits.data());
        }
    }
    state.counters["hits/move"] = static_cast<double>(total) / static_cast<double>(state.iterations());
}

void mover16RaysBox2D(benchmark::State& state) {
    RawLevel w;
    const auto all = moves();
    std::vector<RawLevel::Hit> hits;
    size_t i = 0, total = 0;
    for (auto _ : state) {
        for (const Ray& ray : all[i++ % all.size()]) {
            w.rayAll(ray, hits);
            total += hits.size();
            benchmark::DoNotOptimize(hits.data());
        }
    }
    state.counters["hits/move"] = static_cast<double>(total) / static_cast<double>(state.iterations());
}

// Counts what a game component would react to.
class ContactCounter : public engine::Component, public engine::ContactReceiver {
public:
    void OnTriggerEnter2D(engine::Collider&) override { ++events; }
    void OnTriggerStay2D(engine::Collider&) override { ++events; }
    void OnTriggerExit2D(engine::Collider&) override { ++events; }
    long events = 0;
};

// 500 static trigger areas and 100 kinematic bodies moved by their transforms, all with contact
// receivers: one fixed step (sync, Box2D step, write-back, contact pass and callbacks).
void contactPass(benchmark::State& state) {
    engine::Engine engine;
    const auto& project = engine::ProjectSettings::active();
    engine::PhysicsWorld& physics = engine::PhysicsWorld::of(engine);
    Lcg r(17);
    for (int i = 0; i < 500; ++i) {
        engine::SceneObject& o = engine.createObject("Zone");
        o.layer = project.layer("HidingZone");
        o.transform().setPosition(Vec2{r.next(0, 100), r.next(0, 20)});
        auto* zone = o.AddComponent<engine::BoxCollider>();
        zone->setSize({r.next(0.5f, 2), r.next(0.5f, 2)});
        zone->isTrigger = true;
        o.AddComponent<ContactCounter>();
    }
    struct Mover {
        engine::SceneObject* object;
        Vec2 centre;
        float phase;
    };
    std::vector<Mover> movers;
    for (int i = 0; i < 100; ++i) {
        engine::SceneObject& o = engine.createObject("Mover");
        o.layer = project.layer("Player");
        o.AddComponent<engine::Body>()->bodyType = engine::BodyType::Kinematic;
        o.AddComponent<engine::BoxCollider>()->setSize({0.8f, 1.2f});
        o.AddComponent<ContactCounter>();
        movers.push_back({&o, {r.next(5, 95), r.next(2, 18)}, r.next(0, 6.28f)});
    }
    float t = 0;
    auto moveAll = [&] {
        t += engine.time.fixedDeltaTime;
        for (const Mover& m : movers)
            m.object->transform().setPosition(m.centre + Vec2{3 * std::cos(t + m.phase), 2 * std::sin(1.3f * t + m.phase)});
    };
    engine.frame(0);  // the receivers start: nothing is told of a contact before its Start
    for (int i = 0; i < 50; ++i) {  // settle into steady overlaps
        moveAll();
        physics.fixedStep(engine);
    }
    for (auto _ : state) {
        moveAll();
        physics.fixedStep(engine);
    }
    long events = 0;
    for (const Mover& m : movers) events += m.object->GetComponent<ContactCounter>()->events;
    state.counters["events/step"] = static_cast<double>(events) / static_cast<double>(state.iterations() + 50);
}

BENCHMARK(rayAllHitsEngine)->Name("Physics/RayAllHits/Engine")->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(rayAllHitsBox2D)->Name("Physics/RayAllHits/Box2D")->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(mover16RaysEngine)->Name("Physics/Mover16Rays/Engine")->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(mover16RaysBox2D)->Name("Physics/Mover16Rays/Box2D")->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(contactPass)->Name("Physics/ContactPass")->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
