#pragma once
// Strips along the top and bottom of the screen that something drawn over the interface covers (a
// banner advert). Every interface root lays itself out in the rest, so no button or on-screen
// control is ever under one. In reference pixels of the 1280x720 screen.
#include "engine/core/EngineSystem.hpp"

namespace engine {

class ScreenInsets : public EngineSystem {
public:
    // The engine's insets, added on first use.
    static ScreenInsets& of(Engine& engine);

    float top = 0;
    float bottom = 0;
    // The game shows its on-screen controls; a large advert over the middle waits until they go.
    bool controlsShown = false;
};

}  // namespace engine
