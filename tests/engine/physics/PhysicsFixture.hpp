/*
 * Builds small physics scenes for the tests that derive from PhysicsTest. Each shape helper goes
 * through placed, which makes a named object with its layer and position already set. The helper
 * then adds the collider, gives it its shape and returns a reference, so a test can go on to
 * change it or compare it with a hit. Queries go to the shared physics reference, and steps moves
 * time forward in fixed steps where a test needs that.
 */
#pragma once
// Scenes for physics tests: an engine with its physics world and quick ways to place colliders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ProjectSettings.hpp"
#include "engine/physics/Body.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CircleCollider.hpp"
#include "engine/physics/CompositeCollider.hpp"
#include "engine/physics/EdgeCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/PolygonCollider.hpp"
#include "support/EngineTest.hpp"

namespace physicstest {

using namespace engine;

inline int layerOf(const char* name) { return ProjectSettings::active().layer(name); }
inline LayerMask maskOf(std::initializer_list<std::string_view> names) { return ProjectSettings::active().mask(names); }

// Helpers are public so table rows (plain functions) can build their scenes with them.
class PhysicsTest : public testsupport::EngineTest {
public:
    // Bound while the fixture is constructed, so it can already be used in SetUp and in the build
    // functions of table rows.
    PhysicsWorld& physics = PhysicsWorld::of(engine);
    static constexpr float kFixed = 0.02f;

    // One fixed step per frame.
    void steps(int count) { frames(count, kFixed); }

    SceneObject& placed(const char* name, Vec2 position, const char* layer = "Ground", SceneObject* parent = nullptr) {
        SceneObject& o = object(name, parent);
        o.layer = layerOf(layer);
        o.transform().setPosition(position);
        return o;
    }
    BoxCollider& box(const char* name, Vec2 position, Vec2 size, const char* layer = "Ground") {
        auto* c = placed(name, position, layer).AddComponent<BoxCollider>();
        c->setSize(size);
        return *c;
    }
    CircleCollider& circle(const char* name, Vec2 position, float radius, const char* layer = "Ground") {
        auto* c = placed(name, position, layer).AddComponent<CircleCollider>();
        c->setRadius(radius);
        return *c;
    }
    // Points are relative to the object's position: at {3, -1}, the local corner {4, 2} lies at
    // {7, 1} in the world.
    PolygonCollider& polygon(const char* name, Vec2 position, std::vector<Vec2> points, const char* layer = "Ground") {
        auto* c = placed(name, position, layer).AddComponent<PolygonCollider>();
        c->setPoints(std::move(points));
        return *c;
    }
    EdgeCollider& edge(const char* name, Vec2 position, std::vector<Vec2> points, const char* layer = "Ground") {
        auto* c = placed(name, position, layer).AddComponent<EdgeCollider>();
        c->setPoints(std::move(points));
        return *c;
    }
    Body& body(SceneObject& o, BodyType type) {
        auto* b = o.AddComponent<Body>();
        b->bodyType = type;
        return *b;
    }
};

}  // namespace physicstest
