#pragma once
// Deep links on a desktop: the link given with --open-link is received at start and held until a
// subscriber exists; a short link is the long link itself. links.status and links.create in
// services.json decide readiness and how link requests end.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/LinkProvider.hpp"
#include "engine/services/ServicesConfig.hpp"

namespace engine {

class Engine;

class DesktopLinkProvider final : public LinkProvider {
public:
    DesktopLinkProvider(Engine& engine, const ServicesConfig& config, std::optional<std::string> openLink);

    void checkDependencies(std::function<void(LinkStatus)> done) override;
    int subscribe(Receiver receiver) override;
    void unsubscribe(int subscription) override;
    void createShortLink(const ShortLinkRequest& request, std::function<void(const ShortLinkResult&)> done) override;

private:
    template <class F>
    void post(F&& call);
    void deliver(const std::string& link);

    Engine& engine_;
    ServicesConfig config_;
    std::vector<std::string> held_;
    std::vector<std::pair<int, Receiver>> receivers_;
    int nextSubscription_ = 1;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace engine
