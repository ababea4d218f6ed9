#pragma once
// An advertising service for tests: nothing happens by itself. Loads wait until the test finishes
// them, shows are counted, and the test fires each callback by hand; every callback still goes
// through the ServiceQueue, as a real provider's would.
#include <map>
#include <memory>
#include <vector>

#include "engine/services/AdProvider.hpp"
#include "engine/services/ProviderAdvert.hpp"

namespace engine {

class Engine;

class FakeAdProvider final : public AdProvider, public AdvertHost {
public:
    explicit FakeAdProvider(Engine& engine);
    ~FakeAdProvider() override;

    void initialize(std::function<void()> done) override { initialized_ = std::move(done); }
    std::unique_ptr<Advert> create(AdvertKind kind, const std::string& adUnit, AdPosition position,
                                   AdvertCallbacks callbacks) override;

    // Test side.
    void completeInitialize();
    // The newest live advert of `kind`, or null.
    ProviderAdvert* latest(AdvertKind kind) const;
    size_t live(AdvertKind kind) const;
    int loads(AdvertKind kind) const { return count(loads_, kind); }
    int shows(AdvertKind kind) const { return count(shows_, kind); }
    bool bannerShown(AdvertKind kind) const;
    // Finishes the load of the newest advert of `kind`; false when it has no load in flight.
    bool finishLoad(AdvertKind kind, bool filled);

    void startLoad(ProviderAdvert& advert) override;
    void present(ProviderAdvert& advert) override;
    void conceal(ProviderAdvert& advert) override;
    void forget(ProviderAdvert& advert) override;

private:
    static int count(const std::map<AdvertKind, int>& m, AdvertKind kind) {
        auto it = m.find(kind);
        return it == m.end() ? 0 : it->second;
    }
    Engine& engine_;
    std::shared_ptr<HostLink> self_;
    std::function<void()> initialized_;
    std::vector<ProviderAdvert*> adverts_;
    std::vector<ProviderAdvert*> shownBanners_;
    std::map<AdvertKind, int> loads_, shows_;
};

}  // namespace engine
