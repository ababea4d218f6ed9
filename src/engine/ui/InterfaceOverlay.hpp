#pragma once
// Puts the interface on screen: as soon as the engine has a Renderer, adds one overlay to it that
// draws every interface with an InterfacePainter. The overlay owns the painter, so the two go
// together. UiRoot adds this system; without a Renderer (tests, plain headless runs) it waits.
#include "engine/core/EngineSystem.hpp"

namespace engine {

class InterfaceOverlay : public EngineSystem {
public:
    static InterfaceOverlay& of(Engine& engine);

    bool attached() const { return attached_; }
    void beginFrame(Engine& engine) override;

private:
    bool attached_ = false;
};

}  // namespace engine
