#pragma once
// A deep-link service, share sheet and address opener for tests: they record what the game asked
// for, and the link service answers only when the test says so (through the ServiceQueue).
#include <optional>
#include <string>
#include <vector>

#include "engine/services/LinkProvider.hpp"
#include "engine/services/ShareSheet.hpp"
#include "engine/services/UrlOpener.hpp"

namespace engine {

class Engine;

class FakeLinkProvider final : public LinkProvider {
public:
    explicit FakeLinkProvider(Engine& engine) : engine_(engine) {}

    void checkDependencies(std::function<void(LinkStatus)> done) override { check_ = std::move(done); }
    int subscribe(Receiver receiver) override;
    void unsubscribe(int subscription) override;
    void createShortLink(const ShortLinkRequest& request, std::function<void(const ShortLinkResult&)> done) override;

    // Test side.
    void completeCheck(LinkStatus status);
    void receive(const std::string& link);
    void completeShortLink(const ShortLinkResult& result);
    size_t subscribers() const { return receivers_.size(); }
    const std::vector<ShortLinkRequest>& requests() const { return requests_; }

private:
    Engine& engine_;
    std::function<void(LinkStatus)> check_;
    std::vector<std::pair<int, Receiver>> receivers_;
    int next_ = 1;
    std::vector<ShortLinkRequest> requests_;
    std::vector<std::function<void(const ShortLinkResult&)>> pending_;
};

class FakeShareSheet final : public ShareSheet {
public:
    struct Shared {
        std::string subject, text;
    };
    void share(const std::string& subject, const std::string& text) override { shared.push_back({subject, text}); }
    std::vector<Shared> shared;
};

class FakeUrlOpener final : public UrlOpener {
public:
    void open(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};

}  // namespace engine
