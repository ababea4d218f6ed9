/*
 * Tracks one advert's load state and forwards the work to its host through a shared link that may
 * have been emptied. The host reports back through finishLoad and the post methods, which queue
 * the game's callbacks. State changes at once while callbacks run later, so isLoaded can be true
 * before the loaded callback has run.
 */
#include "engine/services/ProviderAdvert.hpp"

#include "engine/core/Engine.hpp"
#include "engine/services/Services.hpp"

namespace engine {

ProviderAdvert::ProviderAdvert(std::shared_ptr<HostLink> host, Engine& engine, AdvertKind kind, AdPosition position,
                               AdvertCallbacks callbacks)
    : host_(std::move(host)), engine_(engine), kind_(kind), position_(position), callbacks_(std::move(callbacks)) {}

ProviderAdvert::~ProviderAdvert() {
    if (host_->host) host_->host->forget(*this);
}

void ProviderAdvert::load() {
    // Loading again while a load is in flight, or while a loaded advert is still unused, does
    // nothing and does not reach the host.
    if (loading_ || loaded_ || !host_->host) return;
    loading_ = true;
    host_->host->startLoad(*this);
}

void ProviderAdvert::show() {
    if (host_->host) host_->host->present(*this);
}

void ProviderAdvert::hide() {
    if (host_->host) host_->host->conceal(*this);
}

template <class F>
void ProviderAdvert::post(F&& call) {
    Services::of(engine_).post(alive_, std::forward<F>(call));
}

void ProviderAdvert::finishLoad(bool filled, const std::string& error) {
    loading_ = false;
    loaded_ = filled;
    // Callbacks are copied, not moved, because the advert can be loaded again and needs them then.
    if (filled) {
        if (callbacks_.loaded) post(callbacks_.loaded);
    } else if (callbacks_.failedToLoad) {
        post([fn = callbacks_.failedToLoad, error] { fn(error); });
    }
}

void ProviderAdvert::postOpening() {
    if (callbacks_.opening) post(callbacks_.opening);
}

void ProviderAdvert::postEarned(const AdReward& reward) {
    if (callbacks_.earned) post([fn = callbacks_.earned, reward] { fn(reward); });
}

void ProviderAdvert::postClosed() {
    if (callbacks_.closed) post(callbacks_.closed);
}

}  // namespace engine
