/*
 * Stores link requests and callbacks until a test supplies the answers, which then travel through
 * the Services queue. Requests stay recorded for inspection, while their callbacks are used up in
 * the order they were asked for.
 */
#include "engine/services/FakeLinkProvider.hpp"

#include "engine/core/Engine.hpp"
#include "engine/services/Services.hpp"

namespace engine {

int FakeLinkProvider::subscribe(Receiver receiver) {
    receivers_.emplace_back(next_, std::move(receiver));
    return next_++;
}

void FakeLinkProvider::unsubscribe(int subscription) {
    std::erase_if(receivers_, [&](const auto& r) { return r.first == subscription; });
}

void FakeLinkProvider::createShortLink(const ShortLinkRequest& request, std::function<void(const ShortLinkResult&)> done) {
    requests_.push_back(request);
    pending_.push_back(std::move(done));
}

void FakeLinkProvider::completeCheck(LinkStatus status) {
    if (!check_) return;
    Services::of(engine_).post([done = std::move(check_), status] { done(status); });
    check_ = nullptr;
}

void FakeLinkProvider::receive(const std::string& link) {
    // Receivers are copied when the queue runs this, not when it is posted, so one that subscribes
    // in between still gets the link.
    Services::of(engine_).post([this, link] {
        auto receivers = receivers_;
        for (auto& [id, receiver] : receivers) receiver(link);
    });
}

void FakeLinkProvider::completeShortLink(const ShortLinkResult& result) {
    if (pending_.empty()) return;
    // The oldest request is answered first; a null callback still takes up its turn.
    auto done = std::move(pending_.front());
    pending_.erase(pending_.begin());
    Services::of(engine_).post([done = std::move(done), result] {
        if (done) done(result);
    });
}

}  // namespace engine
