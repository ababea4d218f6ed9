#pragma once
// A request to end the program after the running frame (an exit button); the runner then stops
// and exits 0.
#include "engine/core/Engine.hpp"
#include "engine/core/EngineSystem.hpp"

namespace engine {

class QuitRequest : public EngineSystem {
public:
    static void request(Engine& engine) {
        QuitRequest* quit = engine.system<QuitRequest>();
        if (!quit) quit = &engine.addSystem<QuitRequest>();
        quit->requested_ = true;
    }
    static bool requested(const Engine& engine) {
        const QuitRequest* quit = engine.system<QuitRequest>();
        return quit && quit->requested_;
    }

private:
    bool requested_ = false;
};

}  // namespace engine
