/*
 * Connects the interface to the renderer once. beginFrame() tries each frame until a Renderer
 * exists, then registers a drawing callback and does nothing more.
 */
#include "engine/ui/InterfaceOverlay.hpp"

#include <memory>

#include "engine/core/Engine.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/InterfacePainter.hpp"

namespace engine {

InterfaceOverlay& InterfaceOverlay::of(Engine& engine) {
    if (auto* overlay = engine.system<InterfaceOverlay>()) return *overlay;
    return engine.addSystem<InterfaceOverlay>();
}

void InterfaceOverlay::beginFrame(Engine& engine) {
    if (attached_) return;
    Renderer* renderer = Renderer::of(engine);
    if (!renderer) return;
    auto painter = std::make_shared<InterfacePainter>();
    // The callback shares ownership of the painter, whose text cache therefore lasts from frame to
    // frame.
    renderer->addOverlay([&engine, renderer, painter](SDL_Renderer* sdl) {
        painter->draw(engine, sdl, [renderer](const SpriteRef& sprite) { return renderer->texture(sprite); });
    });
    attached_ = true;
}

}  // namespace engine
