/*
 * Feeds the game its start link and answers link requests from configuration. Outcomes are posted
 * to the Services queue, so nobody is called back from inside their own call. A link waits in
 * held_ until subscribe posts its delivery, and deliver puts it back if the receivers are gone by
 * the time it runs.
 */
#include "engine/services/DesktopLinkProvider.hpp"

#include "engine/core/Engine.hpp"
#include "engine/services/Services.hpp"

namespace engine {

DesktopLinkProvider::DesktopLinkProvider(Engine& engine, const ServicesConfig& config, std::optional<std::string> openLink)
    : engine_(engine), config_(config) {
    if (openLink) held_.push_back(std::move(*openLink));
}

// The alive_ guard makes the queue drop a call once this provider has been destroyed, which is
// what lets subscribe capture a bare this.
template <class F>
void DesktopLinkProvider::post(F&& call) {
    Services::of(engine_).post(alive_, std::forward<F>(call));
}

void DesktopLinkProvider::checkDependencies(std::function<void(LinkStatus)> done) {
    if (!done) return;
    const LinkStatus status = config_.linksAvailable ? LinkStatus::Available : LinkStatus::Unavailable;
    post([done = std::move(done), status] { done(status); });
}

int DesktopLinkProvider::subscribe(Receiver receiver) {
    const int id = nextSubscription_++;
    receivers_.emplace_back(id, std::move(receiver));
    // Receivers are looked up only when the queue runs deliver: if two subscribe in the same
    // frame, the held link reaches both, though the first one's call posted it.
    for (std::string& link : held_) post([this, link = std::move(link)] { deliver(link); });
    held_.clear();
    return id;
}

void DesktopLinkProvider::unsubscribe(int subscription) {
    std::erase_if(receivers_, [&](const auto& r) { return r.first == subscription; });
}

void DesktopLinkProvider::deliver(const std::string& link) {
    if (receivers_.empty()) {
        held_.push_back(link);
        return;
    }
    // Copy: a receiver may unsubscribe.
    auto receivers = receivers_;
    // Because of the copy, a receiver removed during this loop still gets the link.
    for (auto& [id, receiver] : receivers) receiver(link);
}

void DesktopLinkProvider::createShortLink(const ShortLinkRequest& request,
                                          std::function<void(const ShortLinkResult&)> done) {
    if (!done) return;
    ShortLinkResult result;
    switch (config_.create) {
        case ServicesConfig::Create::Success:
            result.status = ShortLinkResult::Status::Success;
            result.shortLink = request.longLink;
            break;
        case ServicesConfig::Create::Cancelled: result.status = ShortLinkResult::Status::Cancelled; break;
        case ServicesConfig::Create::Error:
            result.status = ShortLinkResult::Status::Error;
            result.error = "links.create is \"error\" in services.json";
            break;
    }
    post([done = std::move(done), result = std::move(result)] { done(result); });
}

}  // namespace engine
