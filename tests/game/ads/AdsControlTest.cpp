// AdsControl over the fake service: the every-second-request interstitial, rewards paid once to the
// last requester, the requester told when no reward comes, banners, the store page and the rate
// button.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.hpp"
#include "engine/services/Services.hpp"
#include "game/ads/AdsFixture.hpp"
#include "game/ads/GameMode.hpp"
#include "game/ads/RewardVideoReward.hpp"
#include "game/ads/ShowBanner.hpp"
#include "game/ads/WatchAdToFinishLevel.hpp"
#include "game/core/GlobalValue.hpp"
#include "game/ui/ShopItemUI.hpp"

namespace game {
namespace {

using engine::AdvertKind;

class AdsControlTest : public testsupport::AdsFixture {};

// The stored count is 1 after an odd request and 0 after an even one, and the advert shows when
// the pair is complete. The running total of shows is therefore 0, 1, 1, 2 over four requests, and
// the fifth starts a new pair.
TEST_F(AdsControlTest, InterstitialsShowOnEverySecondRequestAndTheCountSurvivesARestart) {
    AdsControl& control = makeAds();
    ads.finishLoad(AdvertKind::Interstitial, true);
    frames(1);
    const int shows[] = {0, 1, 1, 2};
    for (int request = 0; request < 4; ++request) {
        control.showInterstitialMediation(true);
        EXPECT_EQ(ads.shows(AdvertKind::Interstitial), shows[request]) << "request " << request + 1;
        // The closed advert asks for the next one, which loads.
        ads.latest(AdvertKind::Interstitial)->postClosed();
        frames(1);
        ads.finishLoad(AdvertKind::Interstitial, true);
        frames(1);
    }
    EXPECT_EQ(store().getInt("AdsCounter"), 0);
    control.showInterstitialMediation(true);
    EXPECT_EQ(store().getInt("AdsCounter"), 1) << "the count is in the store, so a restart keeps it";
}

// The second request is due to show, but the load has not finished. It starts a fresh load instead
// of waiting, and the count goes back to 0 as if the advert had been shown.
TEST_F(AdsControlTest, ASecondRequestWithNothingLoadedLoadsAnewAndResetsTheCount) {
    AdsControl& control = makeAds();  // the interstitial is still loading
    control.showInterstitialMediation(true);
    // Read after the first request, so that the + 1 below belongs to the second request alone.
    const int loads = ads.loads(AdvertKind::Interstitial);
    control.showInterstitialMediation(true);
    EXPECT_EQ(ads.shows(AdvertKind::Interstitial), 0);
    EXPECT_EQ(ads.loads(AdvertKind::Interstitial), loads + 1);
    EXPECT_EQ(ads.live(AdvertKind::Interstitial), 1u) << "the replaced interstitial is freed";
    EXPECT_EQ(store().getInt("AdsCounter"), 0);
}

// GiveThisReward keeps one requester, so the offer's call replaces the shop's. The shop then gets
// neither call: its paid and missed both stay 0, and it is not told that it lost its place.
TEST_F(AdsControlTest, RewardsArePaidOnceToTheLastRequester) {
    struct Row {
        const char* what;
        int earnedCallbacks;
        bool requesterGone;
        int shopPaid, offerPaid;
    };
    const Row rows[] = {
        {"shop, then continue offer, one earned", 1, false, 0, 1},
        {"earned twice", 2, false, 0, 1},
        {"the requester's scene is gone", 1, true, 0, 0},
    };
    for (const Row& row : rows) {
        AdsControl& control = makeAds();
        auto& shop = requester("shop");
        auto* offer = &requester("offer");
        control.GiveThisReward(shop, "Pay", "Missed");
        control.GiveThisReward(*offer, "Pay", "Missed");
        control.showRewardMediation(true);
        ASSERT_EQ(ads.shows(AdvertKind::Rewarded) > 0, true) << row.what;
        engine::ProviderAdvert& shown = video();
        shown.postOpening();
        for (int i = 0; i < row.earnedCallbacks; ++i) shown.postEarned({"coins", 999});
        shown.postClosed();
        // The events are posted but not yet delivered, since that takes a frame. Destroying the
        // requester here means the reward finds nobody when it arrives.
        if (row.requesterGone) engine.Destroy(&offer->sceneObject());
        frames(1);
        if (row.requesterGone) offer = nullptr;
        EXPECT_EQ(shop.paid, row.shopPaid) << row.what;
        EXPECT_EQ(shop.missed, 0) << row.what;
        if (offer) {
            EXPECT_EQ(offer->paid, row.offerPaid) << row.what;
            EXPECT_EQ(offer->missed, 0) << row.what << ": a paid reward is not also missed";
        }
        EXPECT_FALSE(control.CallBackEvent) << row.what;
        // The next row makes its own AdsControl, and a second one removes itself while the first
        // lives. The old one is destroyed here and the frame carries that out.
        engine.Destroy(&control.sceneObject());
        engine.Destroy(&shop.sceneObject());
        if (offer) engine.Destroy(&offer->sceneObject());
        frames(1);
    }
}

// Covers two ways to get nothing: there was no video to show, or it closed without an earned
// event. In both the requester gets Missed exactly once, on the frame after, and the request is
// forgotten.
TEST_F(AdsControlTest, TheRequesterIsToldWhenNoRewardComes) {
    struct Row {
        const char* what;
        bool loaded;
        bool earned;
    };
    const Row rows[] = {{"no video loaded", false, false}, {"closed early", true, false}};
    for (const Row& row : rows) {
        // Passing false stops before initialisation, because makeAds otherwise loads a video and
        // the first row needs that load to fail. The next three lines repeat its start-up by hand.
        AdsControl& control = makeAds(false);
        frames(1);
        ads.completeInitialize();
        frames(1);
        if (row.loaded) videoLoads(true);
        else videoLoads(false);  // a failed load
        auto& offer = requester();
        control.GiveThisReward(offer, "Pay", "Missed");
        control.showRewardMediation(true);
        EXPECT_EQ(offer.missed, 0) << row.what << ": never inside the request";
        if (row.loaded) {
            video().postOpening();
            video().postClosed();
        }
        frames(1);
        EXPECT_EQ(offer.paid, 0) << row.what;
        EXPECT_EQ(offer.missed, 1) << row.what;
        EXPECT_FALSE(control.CallBackEvent) << row.what << ": cleared";
        engine.Destroy(&control.sceneObject());
        engine.Destroy(&offer.sceneObject());
        frames(1);
    }
}

TEST_F(AdsControlTest, ASecondAdsControlRemovesItselfAndTheFirstKeepsItsAdverts) {
    AdsControl& first = makeAds();
    const engine::Advert* video = first.rewardBasedVideoAd.get();
    ASSERT_TRUE(video && video->isLoaded());
    // A Ref reads as false once its object is destroyed, so it can be tested after the second
    // AdsControl has removed itself. A plain reference would then be left dangling.
    engine::Ref<engine::SceneObject> again = &object("AdsControl again");
    again->AddComponent<AdsControl>();
    frames(1);
    EXPECT_EQ(AdsControl::Instance.get(), &first);
    EXPECT_FALSE(again) << "the second one removed itself";
    EXPECT_EQ(first.rewardBasedVideoAd.get(), video);
    EXPECT_TRUE(first.isVideoAvaiable());
}

TEST_F(AdsControlTest, RewardButtonsPayTheirOwnReward) {
    AdsControl& control = makeAds();
    GlobalValue::SavedCoins(10);
    auto& button = *object("button").AddComponent<RewardVideoReward>();
    button.ShowRewardVideo();
    // The service reports 1 coin but the button pays its own 100, so 10 becomes 110.
    video().postEarned({"coins", 1});
    frames(1);
    EXPECT_EQ(GlobalValue::SavedCoins(), 110) << "rewardAmount, not the service's amount";

    // RewardSuccess is called directly, with no video. Adding 100 to max - 5 would pass the
    // largest int by 95, so the sum has to stop there.
    GlobalValue::SavedCoins(std::numeric_limits<int>::max() - 5);
    control.GiveThisReward(button, "RewardSuccess");
    button.RewardSuccess();
    EXPECT_EQ(GlobalValue::SavedCoins(), std::numeric_limits<int>::max()) << "coins saturate";
}

TEST_F(AdsControlTest, TheShopsVideoRowIsPaidOnlyWhenItWasTheLastToAsk) {
    AdsControl& control = makeAds();
    GlobalValue::SavedCoins(10);
    auto& row = *object("video row").AddComponent<ShopItemUI>();
    row.itemType = ShopItemUI::ITEM_TYPE::watchVideo;
    row.rewarded = 40;
    row.Buy();
    video().postEarned({"coins", 1});
    video().postClosed();
    frames(1);
    EXPECT_EQ(GlobalValue::SavedCoins(), 50) << "the row's own reward, once";

    // The shop asks, then the continue offer asks before the first video was watched.
    videoLoads();
    row.Buy();  // no video is shown yet: the fake is asked to show and uses the loaded one
    auto& offer = requester("offer");
    // Registering after Buy takes the pending reward over, so the earned event pays the offer and
    // the coins stay at 50.
    control.GiveThisReward(offer, "Pay");
    video().postEarned({"coins", 1});
    frames(1);
    EXPECT_EQ(GlobalValue::SavedCoins(), 50) << "the shop is not paid";
    EXPECT_EQ(offer.paid, 1);
}

TEST_F(AdsControlTest, TheLevelSkipIsHiddenOnTheLastLevel) {
    makeAds();
    const std::pair<int, bool> rows[] = {{0, true}, {999, false}};  // Level Map 1 follows level 0
    for (const auto& [level, shown] : rows) {
        GlobalValue::levelPlaying = level;
        engine::SceneObject& button = object("buttonVideo");
        engine::SceneObject& holder = object("skip");
        // The holder is inactive while the component is added, so that buttonVideo is set before
        // activation lets the component use it.
        holder.SetActive(false);
        auto* skip = holder.AddComponent<WatchAdToFinishLevel>();
        skip->buttonVideo = &button;
        holder.SetActive(true);
        frames(1);
        EXPECT_EQ(button.activeSelf(), shown) << "level " << level;
        EXPECT_EQ(skip->enabled(), shown) << "level " << level;
    }
}

TEST_F(AdsControlTest, BannersFollowTheirPanels) {
    makeAds();
    engine::SceneObject& panel = object("panel");
    panel.SetActive(false);
    panel.AddComponent<ShowBanner>()->isBannerShow = true;
    panel.SetActive(true);
    ads.finishLoad(AdvertKind::AdaptiveBanner, true);
    frames(1);
    EXPECT_TRUE(AdsControl::Instance->isAdaptiveBannerAdLoaded);
    panel.SetActive(false);
    engine::SceneObject& other = object("other");
    // A panel with isBannerShow false hides the banner when it is activated. It does not free it,
    // so the first panel can bring back the same one and the live count stays at 1.
    other.SetActive(false);
    other.AddComponent<ShowBanner>()->isBannerShow = false;
    other.SetActive(true);
    EXPECT_FALSE(ads.bannerShown(AdvertKind::AdaptiveBanner));
    panel.SetActive(true);
    EXPECT_TRUE(ads.bannerShown(AdvertKind::AdaptiveBanner)) << "a loaded banner is shown again";
    EXPECT_EQ(ads.live(AdvertKind::AdaptiveBanner), 1u);
}

// The reward for rating is 200 coins and is given for the first press alone: 50 + 200 = 250 after
// two presses. The store page opens on both.
TEST_F(AdsControlTest, RateTwicePaysOnceAndOpensTwice) {
    makeAds();
    engine::SceneObject& holder = object("GameMode");
    auto& mode = *holder.AddComponent<GameMode>();
    mode.showInfor = false;
    GlobalValue::SavedCoins(50);
    mode.OpenStoreLink();
    mode.OpenStoreLink();
    EXPECT_EQ(GlobalValue::SavedCoins(), 250);
    ASSERT_EQ(opened.opened.size(), 2u);
    EXPECT_EQ(opened.opened[0], "https://duskrunner.example/store?id=" +
                                    engine::Services::of(engine).applicationId() + "&hl=en");
    EXPECT_EQ(AdsControl::Instance->Android_Package_Name, engine::Services::of(engine).applicationId())
        << "the platform's identifier is kept";
}

// Each row spoils one half and leaves the other well formed. The address fails on its scheme or on
// a space, the id on a first character that is a digit or on characters such as a semicolon, an
// ampersand or quotes.
TEST_F(AdsControlTest, ABadStoreAddressOrPackageOpensNothing) {
    AdsControl& control = makeAds();
    const std::pair<const char*, const char*> rows[] = {
        {"javascript:alert(1)//", "io.duskrunner.game"},
        {"https://store.example/?id=", "io.duskrunner.game; rm -rf ~"},
        {"https://store.example/?id=", "1game"},
        {"https://store.example/?id=", "io.duskrunner.game&x=\"y\""},
        {"https://store .example/?id=", "io.duskrunner.game"},
    };
    for (const auto& [address, id] : rows) {
        engine::LogCapture log;
        control.storeAddress = address;
        control.Android_Package_Name = id;
        control.RateMyGame();
        EXPECT_EQ(log.count(engine::LogLevel::Error, "nothing is opened"), 1) << address << id;
    }
    EXPECT_TRUE(opened.opened.empty());
    // The longest id accepted is 100 characters. The second check also shows that an id needs no
    // dot.
    const std::string longId(101, 'a');
    EXPECT_FALSE(AdsControl::validPackageId(longId));
    EXPECT_TRUE(AdsControl::validPackageId(std::string(100, 'a')));
}

// makeAds is not called here, so the button finds no AdsControl. Both presses must return without
// a request, and together they may log at most one warning.
TEST_F(AdsControlTest, AbsentAdsControlIsANoOpLoggedOnce) {
    engine::LogCapture log;
    auto& button = *object("button").AddComponent<RewardVideoReward>();
    button.ShowRewardVideo();
    button.ShowRewardVideo();
    EXPECT_LE(log.count(engine::LogLevel::Warning, "no AdsControl"), 1);
    EXPECT_TRUE(ads.live(AdvertKind::Rewarded) == 0);
}

}  // namespace
}  // namespace game
