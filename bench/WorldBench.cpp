// Level objects' costs: a sideways platform carrying a rider, a bouncing laser, and a crowded frame
// of platforms, lasers, damage zones and spinners.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/content/ProjectSettings.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Body.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "game/player/Controller2D.hpp"
#include "game/world/GiveDamageToTarget.hpp"
#include "game/world/LaserObstacle.hpp"
#include "game/world/PlatformControllerNEW.hpp"
#include "game/world/RotateAround.hpp"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

const engine::ProjectSettings& project() { return engine::ProjectSettings::active(); }

// The size goes to the collider and the transform's scale is left alone, so the extents given here
// are world units.
SceneObject& box(engine::Engine& engine, const std::string& name, Vec2 centre, Vec2 size, const char* layer) {
    SceneObject& o = engine.createObject(name);
    o.layer = project().layer(layer);
    o.transform().setPosition(centre);
    o.AddComponent<engine::BoxCollider>()->setSize(size);
    return o;
}

// A 2-wide platform travelling far to the right, one leg, with a 0.6 x 1 rider on it.
game::PlatformControllerNEW& carrier(engine::Engine& engine, Vec2 at, bool withRider) {
    SceneObject& o = box(engine, "Platform", at, {2, 0.5f}, "Platform");
    // Inactive while the component is added and filled in, so it first becomes active with its
    // mask, waypoints and wait time in place.
    o.SetActive(false);
    auto* p = o.AddComponent<game::PlatformControllerNEW>();
    p->passengerMask = project().mask({"Player"});
    p->localWaypoints = {{0, 0}, {1e5f, 0}};
    p->waitTime = 0;
    o.SetActive(true);
    if (withRider) {
        // Half the platform's height (0.25) plus half the rider's (0.5) is 0.75, so the rider's
        // bottom edge rests exactly on the platform's top.
        SceneObject& rider = box(engine, "Rider", at + Vec2{0, 0.75f}, {0.6f, 1}, "Player");
        rider.AddComponent<game::Controller2D>()->collisionMask = project().mask({"Ground", "Platform"});
    }
    return *p;
}

// A beam that zig-zags up a corridor: three segments.
game::LaserObstacle& bouncer(engine::Engine& engine, Vec2 at) {
    // The walls are 1 wide and centred 2.5 to either side, which leaves a corridor 4 wide. They
    // reach from 10 below the start point to 50 above it.
    box(engine, "LeftWall", at + Vec2{-2.5f, 20}, {1, 60}, "Ground");
    box(engine, "RightWall", at + Vec2{2.5f, 20}, {1, 60}, "Ground");
    SceneObject& o = engine.createObject("Laser");
    // Held inactive until the type, start point and mask are set, as with the platform.
    o.SetActive(false);
    SceneObject& start = engine.createObject("Start", &o);
    start.transform().setPosition(at);
    start.transform().setEulerAngles({0, 0, -45});
    auto* l = o.AddComponent<game::LaserObstacle>();
    l->type = game::LaserObstacle::Type::Reflect;
    l->startPoint = &start;
    l->reflectLayer = project().mask({"Ground", "Player"});
    o.SetActive(true);
    return *l;
}

// Calls the platform's LateUpdate directly, so the other work of a frame is not timed.
void PlatformStep(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::Engine engine;
    game::PlatformControllerNEW& p = carrier(engine, {0, 0}, true);
    for (int i = 0; i < 3; ++i) engine.frame(1.0f / 60);  // start-up and the release
    for (auto _ : state) p.LateUpdate();
    // Taken from the last step; a 0 here would mean the timed platform was carrying nobody.
    state.counters["riders"] = static_cast<double>(p.passengerMovement.size());
}
BENCHMARK(PlatformStep)->Name("World/PlatformStep");

// Times the beam's LateUpdate alone, after one full frame has run.
void LaserReflect(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::Engine engine;
    game::LaserObstacle& l = bouncer(engine, {0, 0});
    engine.frame(1.0f / 60);
    for (auto _ : state) l.LateUpdate();
    // A line of three segments has four points, so this shows whether the beam really bounced.
    state.counters["points"] = static_cast<double>(l.lineRen->points.size());
}
BENCHMARK(LaserReflect)->Name("World/LaserReflect");

// Times whole frames. The groups lie in separate bands so that they do not meet: zones at y -50,
// platforms at 0, laser corridors from 90 to 150 and spinners at 200.
void StressFrame(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::Engine engine;
    engine.beginBatch();
    for (int i = 0; i < 200; ++i) carrier(engine, {static_cast<float>(i) * 6, 0}, false);
    // A corridor with its walls is 6 wide, so a spacing of 8 leaves 2 units between neighbours.
    for (int i = 0; i < 100; ++i) bouncer(engine, {static_cast<float>(i) * 8, 100});
    for (int i = 0; i < 200; ++i) {
        SceneObject& zone = box(engine, "Zone", {static_cast<float>(i) * 3, -50}, {1, 1}, "Default");
        zone.GetComponent<engine::BoxCollider>()->isTrigger = true;
        zone.AddComponent<game::GiveDamageToTarget>()->targetLayer = project().mask({"Enemies"});
        // Every other zone has something in it to hurt.
        if (i % 2 == 0) {
            // Half the zone's size and on the same centre, so it lies wholly inside. Its layer is
            // the one the zone targets.
            SceneObject& victim = box(engine, "Victim", {static_cast<float>(i) * 3, -50}, {0.5f, 0.5f}, "Enemies");
            victim.AddComponent<engine::Body>()->bodyType = engine::BodyType::Kinematic;
        }
    }
    for (int i = 0; i < 50; ++i)
        engine.createObject("Spinner").AddComponent<game::RotateAround>()->transform().setPosition({static_cast<float>(i), 200, 0});
    engine.endBatch();
    // Three frames run untimed, so the first frames after building the scene stay out of the
    // result.
    for (int i = 0; i < 3; ++i) engine.frame(1.0f / 60);
    for (auto _ : state) engine.frame(1.0f / 60);
}
BENCHMARK(StressFrame)->Name("World/StressFrame")->Unit(benchmark::kMillisecond);

}  // namespace
