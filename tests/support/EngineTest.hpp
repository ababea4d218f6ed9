#pragma once
// Fixture for tests that need a running engine: a fresh Engine per test, frames at a fixed 1/60 s,
// and the project's own settings (layers, tags, execution order).
#include <gtest/gtest.h>

#include "engine/content/ProjectSettings.hpp"
#include "engine/core/Engine.hpp"

namespace testsupport {

class EngineTest : public ::testing::Test {
protected:
    EngineTest() { engine::ProjectSettings::install(engine, engine::ProjectSettings::defaults()); }
    void frames(int count, float seconds = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) engine.frame(seconds);
    }
    engine::SceneObject& object(const char* name = "object", engine::SceneObject* parent = nullptr) {
        return engine.createObject(name, parent);
    }
    engine::Engine engine;
};

}  // namespace testsupport
