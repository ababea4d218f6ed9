#pragma once
// The advert every provider here hands out: its load state and callbacks, with the provider (the
// host) doing the loading and showing. Callbacks go through the ServiceQueue and are dropped when
// the advert is freed before they run; an advert outliving its provider does nothing.
#include <memory>

#include "engine/services/AdProvider.hpp"

namespace engine {

class Engine;
class ProviderAdvert;

class AdvertHost {
public:
    virtual ~AdvertHost() = default;
    virtual void startLoad(ProviderAdvert& advert) = 0;
    virtual void present(ProviderAdvert& advert) = 0;
    virtual void conceal(ProviderAdvert& advert) = 0;
    // The advert is being freed.
    virtual void forget(ProviderAdvert& advert) = 0;
};

// What a host hands its adverts: cleared when the host goes, so no advert calls a dead one.
struct HostLink {
    AdvertHost* host;
};

class ProviderAdvert final : public Advert {
public:
    ProviderAdvert(std::shared_ptr<HostLink> host, Engine& engine, AdvertKind kind, AdPosition position,
                   AdvertCallbacks callbacks);
    ~ProviderAdvert() override;

    AdvertKind kind() const override { return kind_; }
    void load() override;
    bool isLoaded() const override { return loaded_; }
    void show() override;
    void hide() override;

    // Host side.
    bool fullScreen() const { return kind_ == AdvertKind::Interstitial || kind_ == AdvertKind::Rewarded; }
    AdPosition position() const { return position_; }
    bool loading() const { return loading_; }
    void finishLoad(bool filled, const std::string& error = "no fill");
    // A shown full-screen advert is used up.
    void consume() { loaded_ = false; }
    void postOpening();
    void postEarned(const AdReward& reward);
    void postClosed();

private:
    template <class F>
    void post(F&& call);

    std::shared_ptr<HostLink> host_;
    Engine& engine_;
    AdvertKind kind_;
    AdPosition position_;
    AdvertCallbacks callbacks_;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
    bool loading_ = false;
    bool loaded_ = false;
};

}  // namespace engine
