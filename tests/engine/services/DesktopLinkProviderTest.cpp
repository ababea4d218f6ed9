// Desktop deep links: --open-link held until someone listens, short links, link settings.
#include <gtest/gtest.h>

#include "engine/services/DesktopLinkProvider.hpp"
#include "engine/services/Services.hpp"
#include "support/EngineTest.hpp"

namespace engine {
namespace {

// Checks that the desktop link provider answers on the engine's frames and not inside the call
// that asks. An opening link is held until the first subscriber and then handed over once, while
// the dependency status and the short link result follow the configuration. The providers are
// built directly on the engine without being installed in Services, and running engine frames is
// enough to drive them.
class DesktopLinkProviderTest : public testsupport::EngineTest {};

TEST_F(DesktopLinkProviderTest, TheOpeningLinkWaitsForASubscriber) {
    DesktopLinkProvider links(engine, ServicesConfig::defaults(true), "duskrunner://gift/&amount=50");
    // These frames pass without a subscriber, and the link must survive them.
    frames(3);
    std::vector<std::string> got;
    links.subscribe([&](const std::string& link) { got.push_back(link); });
    EXPECT_TRUE(got.empty()) << "not inside subscribe";
    frames(1);
    EXPECT_EQ(got, std::vector<std::string>{"duskrunner://gift/&amount=50"});
    links.subscribe([&](const std::string& link) { got.push_back("second " + link); });
    frames(2);
    // A size of one covers both cases: the first subscriber gets no repeat, and the second gets
    // nothing because the link was already handed over.
    EXPECT_EQ(got.size(), 1u) << "received once";
}

TEST_F(DesktopLinkProviderTest, StatusAndShortLinksFollowTheSettings) {
    struct Row {
        bool available;
        ServicesConfig::Create create;
        LinkStatus status;
        ShortLinkResult::Status result;
    };
    const Row rows[] = {
        {true, ServicesConfig::Create::Success, LinkStatus::Available, ShortLinkResult::Status::Success},
        {false, ServicesConfig::Create::Cancelled, LinkStatus::Unavailable, ShortLinkResult::Status::Cancelled},
        {true, ServicesConfig::Create::Error, LinkStatus::Available, ShortLinkResult::Status::Error},
    };
    for (const Row& row : rows) {
        ServicesConfig config = ServicesConfig::defaults(true);
        config.linksAvailable = row.available;
        config.create = row.create;
        // With nullopt there is no opening link to deliver.
        DesktopLinkProvider links(engine, config, std::nullopt);
        std::optional<LinkStatus> status;
        std::optional<ShortLinkResult> result;
        links.checkDependencies([&](LinkStatus s) { status = s; });
        links.createShortLink({"duskrunner://gift/&amount=10", "duskrunner://gift", "io.duskrunner.game", true},
                              [&](const ShortLinkResult& r) { result = r; });
        EXPECT_FALSE(status || result);
        frames(1);
        // Stops the test here if an answer is absent, because the lines below dereference both
        // optionals.
        ASSERT_TRUE(status && result);
        EXPECT_EQ(*status, row.status);
        EXPECT_EQ(result->status, row.result);
        if (row.result == ShortLinkResult::Status::Success) {
            // On success the result carries the first link of the request unchanged.
            EXPECT_EQ(result->shortLink, "duskrunner://gift/&amount=10");
        }
        if (row.result == ShortLinkResult::Status::Error) {
            EXPECT_FALSE(result->error.empty());
        }
    }
}

}  // namespace
}  // namespace engine
