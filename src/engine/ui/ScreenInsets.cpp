/*
 * Finds the engine's shared insets, adding the system when none is there yet.
 */
#include "engine/ui/ScreenInsets.hpp"

#include "engine/core/Engine.hpp"

namespace engine {

ScreenInsets& ScreenInsets::of(Engine& engine) {
    if (auto* insets = engine.system<ScreenInsets>()) return *insets;
    return engine.addSystem<ScreenInsets>();
}

}  // namespace engine
