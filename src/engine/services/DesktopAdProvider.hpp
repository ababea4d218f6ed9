#pragma once
// Adverts on a desktop, where no ad network exists: our own house advert (assets/Ads/HouseAdvert.json,
// pixel art and a line) as a full-screen overlay, and labelled strips for banners.
//
//   interstitial  a countdown, then the close button (or Escape) after 2 s
//   rewarded      "Reward in N s" for ads.videoLength seconds, Close at once (an early close earns
//                 nothing); callbacks opening -> earned -> closed
//   banners       strips at their positions; a shown top or bottom strip insets every interface
//                 root by its height (ScreenInsets); the medium rectangle waits while the game's
//                 on-screen controls show
//
// While an overlay is up the game is suspended (Engine::setSuspended) and input reaches only the
// overlay; its callbacks arrive with the first game frame after it. A load takes ads.loadDelay
// seconds of real time and finds an advert as ads.fill says; a second load of one advert in flight
// merges with the first. ads.auto closes adverts by itself (headless runs).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/SpriteFrame.hpp"
#include "engine/services/AdProvider.hpp"
#include "engine/services/OverlayPainter.hpp"
#include "engine/services/ProviderAdvert.hpp"
#include "engine/services/ServicesConfig.hpp"

namespace engine {

class Engine;

class DesktopAdProvider final : public AdProvider, public AdvertHost {
public:
    static constexpr float kInterstitialCloseAfter = 2;

    // What is on screen, for the trace and tests.
    struct OverlayView {
        AdvertKind kind;
        float secondsLeft;  // to the close button (interstitial) or the reward (rewarded)
        bool earned;
    };

    DesktopAdProvider(Engine& engine, const ServicesConfig& config);
    ~DesktopAdProvider() override;

    void initialize(std::function<void()> done) override;
    std::unique_ptr<Advert> create(AdvertKind kind, const std::string& adUnit, AdPosition position,
                                   AdvertCallbacks callbacks) override;
    void update(Engine& engine) override;

    std::optional<OverlayView> overlay() const;
    // A banner of this kind is on screen now.
    bool bannerVisible(AdvertKind kind) const;
    // Where a banner of that kind and position is drawn, in reference pixels.
    static Rect bannerRect(AdvertKind kind, AdPosition position);
    // Where the overlay's close button is.
    static Rect closeRect(AdvertKind kind);

    void startLoad(ProviderAdvert& advert) override;
    void present(ProviderAdvert& advert) override;
    void conceal(ProviderAdvert& advert) override;
    void forget(ProviderAdvert& advert) override;

private:
    struct Banner {
        ProviderAdvert* advert;
        bool wanted = true;  // shown unless hidden since
    };
    struct Load {
        ProviderAdvert* advert;
        double due;
    };
    struct Overlay {
        ProviderAdvert* advert;
        float elapsed = 0;
        int openedFrame = 0;
        bool earned = false;
    };

    bool onScreen(const Banner& banner) const;
    void runOverlay(Engine& engine);
    void close(Engine& engine);
    void updateInsets(Engine& engine);
    void attachDrawing(Engine& engine);
    void draw(SDL_Renderer* sdl);
    void drawOverlay(SDL_Renderer* sdl, const Overlay& overlay);
    void loadArt();

    Engine& engine_;
    ServicesConfig config_;
    std::shared_ptr<HostLink> self_;
    std::vector<Banner> banners_;
    std::vector<Load> loads_;
    std::optional<Overlay> overlay_;
    double clock_ = 0;
    bool nextFills_ = true;  // fill "alternate"
    bool controlsShown_ = false;
    int drawing_ = 0;         // renderer overlay id
    OverlayPainter painter_;
    bool artLoaded_ = false;
    std::optional<SpriteFrame> art_;
    std::string line_ = "Duskrunner: run the night.";
};

const char* toString(AdvertKind kind);

}  // namespace engine
