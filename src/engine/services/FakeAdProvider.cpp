/*
 * Plays the advert service by keeping raw pointers to the adverts it creates, while their callers
 * own them. Adverts call in through the AdvertHost methods, which record loads, shows and visible
 * banners; test calls such as finishLoad drive the newest advert of a kind. An advert leaves both
 * lists through forget when it is destroyed.
 */
#include "engine/services/FakeAdProvider.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/services/Services.hpp"

namespace engine {

FakeAdProvider::FakeAdProvider(Engine& engine) : engine_(engine), self_(std::make_shared<HostLink>(HostLink{this})) {}

// Adverts may outlive the provider; they share self_ and test its host before calling into it.
FakeAdProvider::~FakeAdProvider() { self_->host = nullptr; }

std::unique_ptr<Advert> FakeAdProvider::create(AdvertKind kind, const std::string&, AdPosition position,
                                               AdvertCallbacks callbacks) {
    auto advert = std::make_unique<ProviderAdvert>(self_, engine_, kind, position, std::move(callbacks));
    adverts_.push_back(advert.get());
    return advert;
}

void FakeAdProvider::completeInitialize() {
    if (initialized_) Services::of(engine_).post(std::move(initialized_));
    // A moved-from std::function has an unspecified state, so it is emptied explicitly; a second
    // call then posts nothing.
    initialized_ = nullptr;
}

ProviderAdvert* FakeAdProvider::latest(AdvertKind kind) const {
    for (auto it = adverts_.rbegin(); it != adverts_.rend(); ++it)
        if ((*it)->kind() == kind) return *it;
    return nullptr;
}

size_t FakeAdProvider::live(AdvertKind kind) const {
    return static_cast<size_t>(std::count_if(adverts_.begin(), adverts_.end(), [&](auto* a) { return a->kind() == kind; }));
}

bool FakeAdProvider::bannerShown(AdvertKind kind) const {
    return std::any_of(shownBanners_.begin(), shownBanners_.end(), [&](auto* a) { return a->kind() == kind; });
}

bool FakeAdProvider::finishLoad(AdvertKind kind, bool filled) {
    ProviderAdvert* advert = latest(kind);
    if (!advert || !advert->loading()) return false;
    advert->finishLoad(filled);
    return true;
}

void FakeAdProvider::startLoad(ProviderAdvert& advert) { ++loads_[advert.kind()]; }

// An advert that is not full-screen may be shown before it loads, and is listed once however often
// it is shown. A full-screen one must be loaded and is used up: load, finishLoad(true), show, show
// counts one show.
void FakeAdProvider::present(ProviderAdvert& advert) {
    if (!advert.fullScreen()) {
        if (std::find(shownBanners_.begin(), shownBanners_.end(), &advert) == shownBanners_.end())
            shownBanners_.push_back(&advert);
        return;
    }
    if (!advert.isLoaded()) return;
    advert.consume();
    ++shows_[advert.kind()];
}

void FakeAdProvider::conceal(ProviderAdvert& advert) { std::erase(shownBanners_, &advert); }

void FakeAdProvider::forget(ProviderAdvert& advert) {
    std::erase(adverts_, &advert);
    std::erase(shownBanners_, &advert);
}

}  // namespace engine
