// Gift links: exactly one accepted form, each link paid once, a daily cap, the pending award kept
// in the store until the panel is closed, and links made for sharing.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Log.hpp"
#include "engine/ui/Text.hpp"
#include "game/ads/AdsFixture.hpp"
#include "game/ads/AwardGiven.hpp"
#include "game/ads/CreatingDynamicLink.hpp"
#include "game/ads/GiftLink.hpp"
#include "game/core/GlobalValue.hpp"

namespace game {
namespace {

const std::string kDomain = "duskrunner://gift";
const std::string kId = "&id=0123456789abcdef";

class CreatingDynamicLinkTest : public testsupport::AdsFixture {
protected:
    CreatingDynamicLinkTest() {
        // The clock is static and the lambda holds this fixture, so the destructor must put the
        // real time back, or a later test would call into a destroyed object. It reads now at each
        // call, which lets a test move the day on.
        CreatingDynamicLink::clock = [this] { return now; };
        GlobalValue::SavedCoins(1000);
    }
    ~CreatingDynamicLinkTest() override {
        CreatingDynamicLink::clock = [] { return std::time(nullptr); };
    }
    // AdsControl and a listening CreatingDynamicLink, as a fresh start has them.
    void start() {
        control = &makeAds();
        gifts = object("Gifts").AddComponent<CreatingDynamicLink>();
        frames(1);
        // The component subscribes to links only after the check has answered Available and a
        // frame has delivered the answer.
        links.completeCheck(engine::LinkStatus::Available);
        frames(1);
        ASSERT_EQ(links.subscribers(), 1u);
    }
    // The app closes: its objects go, the store stays.
    void restart() {
        engine.Destroy(&control->sceneObject());
        engine.Destroy(&gifts->sceneObject());
        // The frame finishes the destruction; the new AdsControl that start makes would otherwise
        // meet the old one and remove itself.
        frames(1);
        start();
    }
    void receive(const std::string& link) {
        links.receive(link);
        frames(1);
    }
    AwardGiven& panel() { return *control->AwardPanel->GetComponent<AwardGiven>(); }
    // The award shown, or 0 with no panel open.
    int shown() { return panel().shownAmount(); }
    // Closing the panel is what pays: the pending award goes to the coins here and not when the
    // link arrives.
    void closePanel() { panel().DeactivateThisPanel(control->AwardPanel); }

    std::time_t now = 20000 * 86400 + 3600;  // 01:00 UTC on some day
    AdsControl* control = nullptr;
    CreatingDynamicLink* gifts = nullptr;
};

TEST_F(CreatingDynamicLinkTest, OnlyTheExactFormIsAccepted) {
    struct Row {
        std::string link;
        int award;  // 0: refused
    };
    // An amount is 1 to 100 in plain digits, without sign, leading zero or exponent. The domain
    // must match in case, the id is optional but has exactly 16 lowercase hexadecimal digits, and
    // nothing may follow. 2147483648 is one more than the largest int, so it also tries a number
    // that does not fit.
    const std::vector<Row> rows{
        {kDomain + "/&amount=50", 50},
        {kDomain + "/&amount=50" + kId, 50},
        {kDomain + "/&amount=100", 100},
        {kDomain + "/&amount=101", 0},
        {kDomain + "/&amount=0", 0},
        {kDomain + "/&amount=-5", 0},
        {kDomain + "/&amount=050", 0},
        {kDomain + "/&amount=+5", 0},
        {kDomain + "/&amount=5e1", 0},
        {kDomain + "/&amount=abc", 0},
        {kDomain + "/&amount=2147483648", 0},
        {"evil://gift/&amount=50", 0},
        {"DUSKRUNNER://GIFT/&amount=50", 0},
        {kDomain + "/&amount=50&id=0123456789ABCDEF", 0},
        {kDomain + "/&amount=50&id=0123456789abcde", 0},
        {kDomain + "/&amount=5&amount=6", 0},
        {kDomain + "/&amount=50 ", 0},
        {kDomain + "/&amount=50" + kId + "x", 0},
        {kDomain + "/&amount=50&id=" + std::string(513 - kDomain.size() - 15, 'a'), 0},
    };
    for (const Row& row : rows) {
        // A refusal can be written as 0 because an amount of 0 is itself refused.
        EXPECT_EQ(GiftLink::amountOf(row.link, kDomain, 100).value_or(0), row.award) << row.link;
    }
    // 17 bytes of domain, 15 of /&amount=50&id= and 481 letters make 513, one more than the 512
    // that a link may have.
    ASSERT_EQ(rows.back().link.size(), 513u);

    // Through the component: a refused link shows and stores nothing.
    start();
    engine::LogCapture log;
    receive(kDomain + "/&amount=abc");
    EXPECT_EQ(shown(), 0);
    EXPECT_FALSE(store().has("Last_String"));
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "refused"), 1);
    receive(rows.back().link);
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "longer than 512 bytes"), 1);
    receive(kDomain + "/&amount=50" + kId);
    EXPECT_EQ(shown(), 50);
}

TEST_F(CreatingDynamicLinkTest, LoggedLinksAreCutAndEscaped) {
    const std::string hostile = "a\nb\x1b[2J\xff" + std::string(300, 'z');
    const std::string logged = GiftLink::forLog(hostile);
    // The newline, the escape and the byte 0xff each become four characters, so the first 20 are
    // made up of 1 + 4 + 1 + 4 + 3 + 4 and three of the z.
    EXPECT_EQ(logged.substr(0, 20), "a\\x0ab\\x1b[2J\\xffzzz");
    EXPECT_EQ(logged.find('\n'), std::string::npos);
    EXPECT_LE(logged.size(), GiftLink::kLoggedLength * 4 + 3);
    EXPECT_TRUE(logged.ends_with("..."));
}

TEST_F(CreatingDynamicLinkTest, EachLinkPaysOnce) {
    start();
    const std::string a = kDomain + "/&amount=50&id=aaaaaaaaaaaaaaaa", b = kDomain + "/&amount=10&id=bbbbbbbbbbbbbbbb";
    receive(a);
    EXPECT_EQ(shown(), 50);
    EXPECT_EQ(panel().AwardText->text, "You are awarded with 50Free Coins");
    closePanel();
    EXPECT_EQ(GlobalValue::SavedCoins(), 1050);
    receive(a);
    EXPECT_EQ(shown(), 0) << "A, A pays once";
    receive(b);
    closePanel();
    // Last_String holds B by now, so A has to be known from an entry of its own. The total stays
    // 1000 + 50 + 10 = 1060.
    receive(a);
    EXPECT_EQ(shown(), 0) << "A, B, A: A is remembered beyond the last link";
    EXPECT_EQ(store().getString("Last_String"), b);
    closePanel();
    EXPECT_EQ(GlobalValue::SavedCoins(), 1060);
    closePanel();
    EXPECT_EQ(GlobalValue::SavedCoins(), 1060) << "closing again pays nothing";
}

TEST_F(CreatingDynamicLinkTest, APendingAwardSurvivesARestartAndGrowsWithASecondLink) {
    start();
    receive(kDomain + "/&amount=30&id=aaaaaaaaaaaaaaaa");
    EXPECT_EQ(shown(), 30);
    restart();  // closed without collecting
    EXPECT_EQ(shown(), 30) << "shown again at the next start";
    // The second link adds to the award still pending, 30 + 20 = 50, and the open panel is
    // rewritten with the sum. One close then pays all of it.
    receive(kDomain + "/&amount=20&id=bbbbbbbbbbbbbbbb");
    EXPECT_EQ(shown(), 50);
    EXPECT_EQ(panel().AwardText->text, "You are awarded with 50Free Coins");
    closePanel();
    EXPECT_EQ(GlobalValue::SavedCoins(), 1050);
    EXPECT_EQ(store().getInt("GiftPending"), 0);
    restart();
    EXPECT_EQ(shown(), 0);
}

TEST_F(CreatingDynamicLinkTest, GiftsStopAtThreeHundredCoinsAUtcDay) {
    start();
    const char* ids[] = {"1111111111111111", "2222222222222222", "3333333333333333", "4444444444444444"};
    for (int i = 0; i < 3; ++i) {
        receive(kDomain + "/&amount=100&id=" + ids[i]);
        closePanel();
    }
    EXPECT_EQ(GlobalValue::SavedCoins(), 1300);
    engine::LogCapture log;
    // Three gifts of 100 use up the day's 300, so even 1 coin more is refused. The link is not
    // marked as used, which is why it can pay on the next day.
    const std::string fourth = kDomain + "/&amount=1&id=" + ids[3];
    receive(fourth);
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "300 coins a day"), 1);
    EXPECT_FALSE(store().has("GiftLink:" + fourth)) << "a refused link is not remembered";
    // 01:00 plus 23 hours is exactly 00:00, the first second of the next UTC day.
    now += 23 * 3600;  // past midnight UTC
    receive(fourth);
    EXPECT_EQ(shown(), 1) << "the next day it pays";
    closePanel();
    EXPECT_EQ(GlobalValue::SavedCoins(), 1301);
}

TEST_F(CreatingDynamicLinkTest, CoinsNearTheLimitSaturateAndADamagedPendingReadsZero) {
    start();
    GlobalValue::SavedCoins(std::numeric_limits<int>::max() - 10);
    receive(kDomain + "/&amount=100");
    closePanel();
    EXPECT_EQ(GlobalValue::SavedCoins(), std::numeric_limits<int>::max());

    engine::LogCapture log;
    store().setInt("GiftPending", 5000);
    // A stored award outside 0 to 300 reads as 0. It is not cut to the nearest limit, so 5000 does
    // not pay 300.
    EXPECT_EQ(control->CoinsToReward(), 0);
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "outside 0 ... 300"), 1);
    store().setInt("GiftPending", -4);
    EXPECT_EQ(control->CoinsToReward(), 0);
}

TEST_F(CreatingDynamicLinkTest, AnUnavailableServiceHandlesNoLinks) {
    // The steps of start with the other answer; start itself asserts a subscriber, which must not
    // exist here.
    control = &makeAds();
    gifts = object("Gifts").AddComponent<CreatingDynamicLink>();
    frames(1);
    engine::LogCapture log;
    links.completeCheck(engine::LinkStatus::Unavailable);
    frames(1);
    EXPECT_EQ(links.subscribers(), 0u);
    EXPECT_EQ(log.count(engine::LogLevel::Error, "deep-link dependencies"), 1);
}

TEST_F(CreatingDynamicLinkTest, MadeLinksCarryARandomIdAndGoToTheShareSheet) {
    start();
    // Both calls ask for 50, and the random id is what makes the links differ. The first is also
    // read back with amountOf, since a made link has to be in the accepted form.
    gifts->createDynamicLink(50);
    gifts->createDynamicLink(50);
    ASSERT_EQ(links.requests().size(), 2u);
    const std::string first = links.requests()[0].longLink, second = links.requests()[1].longLink;
    EXPECT_NE(first, second) << "two gifts of 50 are two links";
    EXPECT_EQ(GiftLink::amountOf(first, kDomain, 100), 50) << first;
    EXPECT_EQ(links.requests()[0].domainPrefix, kDomain);
    EXPECT_TRUE(links.requests()[0].unguessablePath);
    engine::ShortLinkResult made;
    made.status = engine::ShortLinkResult::Status::Success;
    made.shortLink = first;
    // Two requests are open and get one answer each: the success is shared, the cancelled one logs
    // an error and shares nothing.
    links.completeShortLink(made);
    engine::ShortLinkResult cancelled;
    cancelled.status = engine::ShortLinkResult::Status::Cancelled;
    engine::LogCapture log;
    links.completeShortLink(cancelled);
    frames(2);  // the result, then the end of the frame that shares it
    ASSERT_EQ(shared.shared.size(), 1u);
    EXPECT_EQ(shared.shared[0].text, first);
    EXPECT_EQ(shared.shared[0].subject, control->GiftTitle);
    EXPECT_EQ(log.count(engine::LogLevel::Error, "cancelled"), 1);
    // One over the largest gift, so no request reaches the service and the count stays at 2.
    gifts->createDynamicLink(101);
    EXPECT_EQ(links.requests().size(), 2u) << "no link past maxGift";
}

}  // namespace
}  // namespace game
