#pragma once
// The platform services of the running game (adverts, deep links, the share sheet, opening a web
// address) and the one queue their callbacks come back through. On first use it holds the desktop
// stand-ins with the defaults of a headless run; the app configures them from its command line and
// the save directory, and tests install fakes. Game code reaches the services only through here.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/EngineSystem.hpp"
#include "engine/services/AdProvider.hpp"
#include "engine/services/LinkProvider.hpp"
#include "engine/services/ServiceQueue.hpp"
#include "engine/services/ServicesConfig.hpp"
#include "engine/services/ShareSheet.hpp"
#include "engine/services/UrlOpener.hpp"

namespace engine {

struct DesktopServicesOptions {
    std::optional<std::filesystem::path> saveDir;  // services.json, shared.txt, opened_urls.txt
    bool headless = true;
    std::optional<std::string> openLink;           // --open-link: received at start
};

class Services : public EngineSystem {
public:
    explicit Services(Engine& engine);
    ~Services() override;
    static Services& of(Engine& engine);

    AdProvider& ads() { return *ads_; }
    LinkProvider& links() { return *links_; }
    ShareSheet& share() { return *share_; }
    UrlOpener& urls() { return *urls_; }
    ServiceQueue& queue() { return queue_; }
    // Posts to the queue for the start of the next frame (of this one, between frames).
    void post(std::function<void()> callback);
    void post(std::weak_ptr<const void> guard, std::function<void()> callback);
    // The platform's identifier of this app (its store package).
    const std::string& applicationId() const { return applicationId_; }

    // Replaces every provider with the desktop stand-ins, configured from the save directory.
    void useDesktop(const DesktopServicesOptions& options);
    void install(std::unique_ptr<AdProvider> ads) { ads_ = std::move(ads); }
    void install(std::unique_ptr<LinkProvider> links) { links_ = std::move(links); }
    void install(std::unique_ptr<ShareSheet> share) { share_ = std::move(share); }
    void install(std::unique_ptr<UrlOpener> urls) { urls_ = std::move(urls); }

    // Runs the callbacks posted in earlier frames (not while suspended), then lets the providers
    // do their frame's work.
    void beginFrame(Engine& engine) override;
    bool runsWhileSuspended() const override { return true; }

private:
    Engine& engine_;
    ServiceQueue queue_;
    std::unique_ptr<AdProvider> ads_;
    std::unique_ptr<LinkProvider> links_;
    std::unique_ptr<ShareSheet> share_;
    std::unique_ptr<UrlOpener> urls_;
    std::string applicationId_ = "io.duskrunner.game";
};

}  // namespace engine
