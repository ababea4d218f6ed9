#pragma once
// A running engine with a headless renderer and a main camera at the origin (size 5, black
// background), plus helpers to place sprites and read pixels back by world position.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteRef.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "support/EngineTest.hpp"

namespace rendertest {

constexpr uint32_t kBlack = 0xff000000u;

inline uint32_t argb(int r, int g, int b) { return 0xff000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b); }

class RenderFixture : public testsupport::EngineTest {
protected:
    RenderFixture() : renderer(engine.addSystem<engine::Renderer>(engine, engine::RenderMode::Headless)) {
        engine::SceneObject& eye = object("Main Camera");
        eye.tag = "MainCamera";
        eye.transform().setPosition({0, 0, -10});
        camera = eye.AddComponent<engine::Camera>();
        camera->backgroundColor = engine::Color::black();
    }

    engine::SpriteRenderer& sprite(const std::string& name, engine::Vec3 position, const char* objectName = "sprite") {
        engine::SceneObject& o = object(objectName);
        o.transform().setPosition(position);
        auto* r = o.AddComponent<engine::SpriteRenderer>();
        r->sprite = engine::SpriteRef::load(name);
        return *r;
    }

    // Runs one frame and returns what it drew.
    std::vector<uint32_t> draw() {
        frames(1);
        return renderer.readFrame();
    }

    uint32_t at(const std::vector<uint32_t>& frame, engine::Vec2 world) const {
        const engine::Vec2 p = camera->worldToScreen(world);
        return pixel(frame, static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
    }
    static uint32_t pixel(const std::vector<uint32_t>& frame, int x, int y) {
        return frame.at(static_cast<size_t>(y) * engine::Renderer::kWidth + static_cast<size_t>(x));
    }

    engine::Renderer& renderer;
    engine::Camera* camera;
};

}  // namespace rendertest
