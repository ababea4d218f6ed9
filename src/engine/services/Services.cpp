/*
 * Owns the providers and the callback queue, and gives them their turn at the start of a frame.
 * Services::of creates the system on first use, and the constructor fills in the desktop
 * providers, so the accessors can be used straight away.
 */
#include "engine/services/Services.hpp"

#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/services/DesktopAdProvider.hpp"
#include "engine/services/DesktopLinkProvider.hpp"
#include "engine/services/DesktopShareSheet.hpp"
#include "engine/services/DesktopUrlOpener.hpp"

namespace engine {

Services::Services(Engine& engine) : engine_(engine) { useDesktop({}); }

Services::~Services() = default;

Services& Services::of(Engine& engine) {
    if (auto* services = engine.system<Services>()) return *services;
    // After input, so an overlay reads the keys and pointers of its own frame.
    Input::of(engine);
    return engine.addSystem<Services>(engine);
}

void Services::post(std::function<void()> callback) {
    queue_.post(engine_.time.currentOrLastFrame(), std::move(callback));
}

void Services::post(std::weak_ptr<const void> guard, std::function<void()> callback) {
    queue_.post(engine_.time.currentOrLastFrame(), std::move(guard), std::move(callback));
}

void Services::useDesktop(const DesktopServicesOptions& options) {
    const ServicesConfig config = options.saveDir ? ServicesConfig::load(*options.saveDir, options.headless)
                                                  : ServicesConfig::defaults(options.headless);
    // Assigning frees the old providers, and subscriptions made on the old link provider go with
    // it, so receivers have to subscribe again.
    ads_ = std::make_unique<DesktopAdProvider>(engine_, config);
    links_ = std::make_unique<DesktopLinkProvider>(engine_, config, options.openLink);
    share_ = std::make_unique<DesktopShareSheet>(engine_, options.headless, options.saveDir);
    urls_ = std::make_unique<DesktopUrlOpener>(config, options.saveDir);
}

void Services::beginFrame(Engine& engine) {
    // Draining first means that whatever the updates below post waits for a later frame. While
    // suspended the updates still run, but the queue holds its callbacks.
    if (!engine.suspended()) queue_.drain(engine.time.frameCount);
    ads_->update(engine);
    share_->update(engine);
}

}  // namespace engine
