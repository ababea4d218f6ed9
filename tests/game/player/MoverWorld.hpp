#pragma once
// Scenes for the ray-cast mover: static ground, walls, slopes and one-way platforms built from real
// colliders, and a 1x1 mover on the "Player" layer that hits "Ground" and "Platform".
#include <cmath>
#include <string>
#include <vector>

#include "engine/content/ProjectSettings.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PolygonCollider.hpp"
#include "game/player/Controller2D.hpp"
#include "support/EngineTest.hpp"

namespace playertest {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

inline float degrees(float d) { return d * engine::kDeg2Rad; }

class MoverWorld : public testsupport::EngineTest {
protected:
    static constexpr float kSkin = game::RaycastController::skinWidth;

    SceneObject& placed(const std::string& name, Vec2 position, const char* layer, const char* tag = "Untagged") {
        SceneObject& o = engine.createObject(name);
        o.layer = engine::ProjectSettings::active().layer(layer);
        o.tag = tag;
        o.transform().setPosition(position);
        return o;
    }
    // A solid box given by its lower-left corner and size.
    SceneObject& solid(const std::string& name, Vec2 lowerLeft, Vec2 size, const char* layer = "Ground") {
        SceneObject& o = placed(name, lowerLeft + size * 0.5f, layer);
        o.AddComponent<engine::BoxCollider>()->setSize(size);
        return o;
    }
    // A one-way platform with its top at `top`.
    SceneObject& oneWay(const std::string& name, float left, float right, float top, float thickness = 0.2f) {
        SceneObject& o = placed(name, {(left + right) * 0.5f, top - thickness * 0.5f}, "Platform", "Through");
        o.AddComponent<engine::BoxCollider>()->setSize({right - left, thickness});
        return o;
    }
    // A right triangle standing on y = base between x0 and x1, its high side where `risingRight` says.
    SceneObject& slope(const std::string& name, float x0, float x1, float base, float angleDegrees, bool risingRight) {
        float height = (x1 - x0) * std::tan(degrees(angleDegrees));
        std::vector<Vec2> points = risingRight ? std::vector<Vec2>{{x0, base}, {x1, base}, {x1, base + height}}
                                               : std::vector<Vec2>{{x0, base}, {x1, base}, {x0, base + height}};
        SceneObject& o = placed(name, {0, 0}, "Ground");
        o.AddComponent<engine::PolygonCollider>()->setPoints(points);
        return o;
    }
    // A 1x1 mover with its bottom centre at `foot`, started (ray spacing computed).
    game::Controller2D& mover(Vec2 foot, Vec2 size = {1, 1}) {
        SceneObject& o = placed("Mover", foot + Vec2{0, size.y * 0.5f}, "Player");
        o.AddComponent<engine::BoxCollider>()->setSize(size);
        auto* c = o.AddComponent<game::Controller2D>();
        c->collisionMask = engine::ProjectSettings::active().mask({"Ground", "Platform"});
        frames(1);
        return *c;
    }

    static Vec2 foot(const game::Controller2D& c) {
        Vec2 p = c.transform().position().xy();
        return {p.x, p.y - c.boxcollider->size().y * 0.5f};
    }
    // One move of `delta`; returns how far the object went.
    static Vec2 step(game::Controller2D& c, Vec3 delta, Vec2 input = {}) {
        Vec2 before = c.transform().position().xy();
        c.Move(delta, input, false);
        return c.transform().position().xy() - before;
    }
};

}  // namespace playertest
