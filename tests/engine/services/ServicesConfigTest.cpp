// services.json: every setting read, bad values named with file and JSON path, defaults kept.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/services/ServicesConfig.hpp"
#include "engine/services/UrlOpener.hpp"

namespace engine {
namespace {

// Checks how a parsed services.json becomes a ServicesConfig, and which addresses UrlOpener
// accepts. read() starts from the defaults chosen by its last argument and replaces them with the
// valid values in the document. A bad value costs one warning that names its place, and the
// default stays, so reading still gives a usable configuration.
TEST(ServicesConfigTest, ReadsEverySetting) {
    auto doc = nlohmann::json::parse(R"({"ads": {"fill": "alternate", "auto": "skip", "loadDelay": 0.5, "videoLength": 3},
        "links": {"status": "unavailable", "create": "cancelled"}, "url": {"mode": "open"}})");
    // With true the defaults are complete for auto and log for the url mode, so skip and open can
    // only have come from the document.
    const ServicesConfig c = ServicesConfig::read(doc, "services.json", true);
    EXPECT_EQ(c.fill, ServicesConfig::Fill::Alternate);
    EXPECT_EQ(c.autoClose, ServicesConfig::Auto::Skip);
    EXPECT_FLOAT_EQ(c.loadDelay, 0.5f);
    EXPECT_FLOAT_EQ(c.videoLength, 3);
    EXPECT_FALSE(c.linksAvailable);
    EXPECT_EQ(c.create, ServicesConfig::Create::Cancelled);
    EXPECT_EQ(c.urlMode, ServicesConfig::UrlMode::Open);
}

// One flag switches both settings together: with true adverts run to their end by themselves and
// addresses are logged, with false adverts wait for the player and addresses are opened.
TEST(ServicesConfigTest, DefaultsFollowTheFrontEnd) {
    EXPECT_EQ(ServicesConfig::defaults(true).autoClose, ServicesConfig::Auto::Complete);
    EXPECT_EQ(ServicesConfig::defaults(true).urlMode, ServicesConfig::UrlMode::Log);
    EXPECT_EQ(ServicesConfig::defaults(false).autoClose, ServicesConfig::Auto::Off);
    EXPECT_EQ(ServicesConfig::defaults(false).urlMode, ServicesConfig::UrlMode::Open);
}

TEST(ServicesConfigTest, ABadValueIsNamedAndItsDefaultHolds) {
    struct Row {
        const char* json;
        const char* named;
    };
    // Wrong types and wrong values get the same message for a setting: -1 is a number, but not an
    // accepted delay. The path starts at the document's root, so a document that is an array is
    // reported as "/".
    const Row rows[] = {
        {R"({"ads": {"fill": "sometimes"}})", "services.json: /ads/fill: expected always, never or alternate"},
        {R"({"ads": {"auto": 1}})", "services.json: /ads/auto: expected off, complete or skip"},
        {R"({"ads": {"loadDelay": -1}})", "services.json: /ads/loadDelay: expected a number of seconds"},
        {R"({"ads": {"videoLength": "5"}})", "services.json: /ads/videoLength: expected a number of seconds"},
        {R"({"links": {"status": true}})", "services.json: /links/status: expected available or unavailable"},
        {R"({"links": {"create": "maybe"}})", "services.json: /links/create: expected success, cancelled or error"},
        {R"({"url": {"mode": "shell"}})", "services.json: /url/mode: expected open or log"},
        {R"({"url": []})", "services.json: /url: expected an object"},
        {R"([1, 2])", "services.json: /: expected an object"},
    };
    const ServicesConfig defaults = ServicesConfig::defaults(true);
    for (const Row& row : rows) {
        // A new capture for each row keeps one row's warnings out of the next row's count.
        LogCapture log;
        const ServicesConfig c = ServicesConfig::read(nlohmann::json::parse(row.json), "services.json", true);
        // Exactly one warning is expected, so a setting must not be reported twice.
        EXPECT_EQ(log.count(LogLevel::Warning, row.named), 1) << row.json;
        EXPECT_EQ(c.fill, defaults.fill);
        EXPECT_EQ(c.autoClose, defaults.autoClose);
        EXPECT_EQ(c.loadDelay, defaults.loadDelay);
        EXPECT_EQ(c.videoLength, defaults.videoLength);
        EXPECT_EQ(c.linksAvailable, defaults.linksAvailable);
        EXPECT_EQ(c.urlMode, defaults.urlMode);
    }
}

TEST(UrlOpenerTest, OnlyPlainWebAndFileAddressesAreSafe) {
    // The scheme is matched by case, so HTTPS in capitals is refused. Spaces, quotes and line
    // breaks are refused anywhere in the address. The long row has 20 + 2048 = 2068 characters and
    // fails by its length alone, since its characters are all ordinary.
    const std::pair<std::string, bool> rows[] = {
        {"https://duskrunner.example/store?id=io.duskrunner.game&hl=en", true},
        {"http://example.org/", true},
        {"file:///tmp/page.html", true},
        {"javascript:alert(1)", false},
        {"ftp://example.org/", false},
        {"https://example.org/a b", false},
        {"https://example.org/\"; rm -rf ~", false},
        {"https://example.org/'x'", false},
        {"https://example.org/\n", false},
        {"https://example.org/" + std::string(2048, 'a'), false},
        {"HTTPS://example.org/", false},
    };
    for (const auto& [url, safe] : rows) EXPECT_EQ(UrlOpener::safe(url), safe) << url;
}

}  // namespace
}  // namespace engine
