#pragma once
// The advertising service as the game sees it: banners, interstitials and rewarded videos, each an
// Advert the caller owns (freeing one drops its pending callbacks), with callbacks that arrive
// through the ServiceQueue. Which provider serves them (the desktop's house adverts, a test fake,
// an ad network) the game never knows.
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Engine;

enum class AdvertKind { Interstitial, Rewarded, SmartBanner, MediumRectangle, AdaptiveBanner };
enum class AdPosition { Bottom, BottomLeft, BottomRight, Center, Top, TopLeft, TopRight };

struct AdReward {
    std::string type;
    double amount = 0;
};

struct AdvertCallbacks {
    std::function<void()> loaded;
    std::function<void(const std::string& error)> failedToLoad;
    std::function<void()> opening;                  // full-screen adverts
    std::function<void(const AdReward&)> earned;    // rewarded videos watched to the end
    std::function<void()> closed;                   // full-screen adverts
};

class Advert {
public:
    virtual ~Advert() = default;
    virtual AdvertKind kind() const = 0;
    // Starts loading; while a load is in flight or the advert is loaded, nothing new happens.
    virtual void load() = 0;
    virtual bool isLoaded() const = 0;
    // A full-screen advert shows only when loaded, and is used up by it. A banner shows once loaded.
    virtual void show() = 0;
    // Banners: takes the strip off the screen (it stays loaded).
    virtual void hide() = 0;
};

class AdProvider {
public:
    virtual ~AdProvider() = default;
    // `done` arrives through the queue once the service is ready.
    virtual void initialize(std::function<void()> done) = 0;
    // A new advert of `kind` for the ad unit; `position` places banners. Owned by the caller.
    virtual std::unique_ptr<Advert> create(AdvertKind kind, const std::string& adUnit, AdPosition position,
                                           AdvertCallbacks callbacks) = 0;
    // Once per frame, also while the game is suspended.
    virtual void update(Engine&) {}
};

}  // namespace engine
