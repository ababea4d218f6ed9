/*
 * Runs the game's adverts, store page link, sharing and gift awards from one component that
 * survives scene changes. Start initializes the advertising service, whose callback creates the
 * interstitial and the rewarded video; banners are created when first shown. For a rewarded video,
 * a requester registers two operations with GiveThisReward, and CallBackEvent holds them until one
 * outcome takes them out. Gifts wait in the settings until AwardSuccess moves them into the saved
 * coins. Callbacks hold a Ref to the component and check it before use, since they may run after
 * it is gone.
 */
#include "game/ads/AdsControl.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/services/Services.hpp"
#include "engine/storage/ActiveSettings.hpp"
#include "game/ads/AwardGiven.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/common/WarnOnce.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GlobalValue.hpp"
#include "engine/ui/ScreenInsets.hpp"

namespace game {

DUSK_COMPONENT(AdsControl);

namespace {

// Keys in the settings store. Changing one would lose the count or an uncollected gift already
// saved under it.
constexpr std::string_view kAdsCounter = "AdsCounter";
constexpr std::string_view kGiftPending = "GiftPending";
constexpr size_t kMaxPackageId = 100;

// A configured value outside the enumeration leaves the translated position as it was.
void translate(AdsControl::BannerAdPos from, engine::AdPosition& to) {
    const int v = static_cast<int>(from);
    if (v >= 0 && v <= static_cast<int>(engine::AdPosition::TopRight)) to = static_cast<engine::AdPosition>(v);
}

// Inside the component, calls read services(*this) because this helper takes the component to
// reach its engine.
engine::Services& services(const engine::Component& c) { return engine::Services::of(c.engine()); }

void playPurchased() {
    if (SoundManager* sound = SoundManager::Instance.get()) SoundManager::PlaySfx(sound->soundPurchased);
}

// Runs a requester's named operation; false when it is gone or has no such operation.
bool callOn(engine::Component* requester, const std::string& operation) {
    // An empty name means the requester wants nothing run for this outcome, so it returns before
    // the lookup and logs no error.
    if (!requester || operation.empty()) return false;
    const engine::OperationInfo* op = requester->type().findOperation(operation);
    if (!op) {
        engine::Log::error("AdsControl: " + requester->type().name + " has no operation " + operation);
        return false;
    }
    requester->engine().guarded(*requester, "reward", [&] { op->call(*requester, {}); });
    return true;
}

}  // namespace

// Copies only the configured fields. Live adverts, loaded flags, translated positions and a
// pending reward stay with the original, so a clone starts without them. A new content field has
// to be added both here and in Describe.
AdsControl::AdsControl(const AdsControl& other)
    : engine::Component(other),
      Android_Package_Name(other.Android_Package_Name),
      admobAppID(other.admobAppID),
      BannerAdID(other.BannerAdID),
      LargeBannerAdID(other.LargeBannerAdID),
      AdaptiveBannerAdID(other.AdaptiveBannerAdID),
      InterstitialAdID(other.InterstitialAdID),
      RewardedAdID(other.RewardedAdID),
      storeAddress(other.storeAddress),
      GiftTitle(other.GiftTitle),
      AwardPanel(other.AwardPanel),
      BannerAdPosition(other.BannerAdPosition),
      LargeBannerAdPosition(other.LargeBannerAdPosition),
      AdaptiveBannerAdPosition(other.AdaptiveBannerAdPosition) {}

// The operation names are what content bindings refer to, so renaming one here breaks the content
// that uses it.
void AdsControl::Describe(engine::TypeBuilder& b) {
    b.field("Android_Package_Name", &AdsControl::Android_Package_Name)
        .field("admobAppID", &AdsControl::admobAppID)
        .field("BannerAdID", &AdsControl::BannerAdID)
        .field("LargeBannerAdID", &AdsControl::LargeBannerAdID)
        .field("AdaptiveBannerAdID", &AdsControl::AdaptiveBannerAdID)
        .field("InterstitialAdID", &AdsControl::InterstitialAdID)
        .field("RewardedAdID", &AdsControl::RewardedAdID)
        .field("storeAddress", &AdsControl::storeAddress)
        .field("GiftTitle", &AdsControl::GiftTitle)
        .field("AwardPanel", &AdsControl::AwardPanel)
        .field("BannerAdPosition", &AdsControl::BannerAdPosition)
        .field("LargeBannerAdPosition", &AdsControl::LargeBannerAdPosition)
        .field("AdaptiveBannerAdPosition", &AdsControl::AdaptiveBannerAdPosition)
        .op("showInterstitialMediation", &AdsControl::showInterstitialMediation)
        .op("showRewardMediation", &AdsControl::showRewardMediation)
        .op("showAdmobBannerAd", &AdsControl::showAdmobBannerAd)
        .op("HideAdmobBannerAd", &AdsControl::HideAdmobBannerAd)
        .op("showAdmobLargeBannerAd", &AdsControl::showAdmobLargeBannerAd)
        .op("hideAdmobLargeBannerAd", &AdsControl::hideAdmobLargeBannerAd)
        .op("showAdmobAdaptiveBannerAd", &AdsControl::showAdmobAdaptiveBannerAd)
        .op("hideAdmobAdaptiveBannerAd", &AdsControl::hideAdmobAdaptiveBannerAd)
        .op("RateMyGame", &AdsControl::RateMyGame)
        .op("OnGiftSharingClick", &AdsControl::OnGiftSharingClick)
        .op("AwardGiven", &AdsControl::AwardGiven)
        .op("AwardSuccess", &AdsControl::AwardSuccess);
}

void AdsControl::Awake() {
    // When a scene brings a second copy, the first one stays and the newcomer destroys its own
    // object. It returns before touching Instance, so callers keep reaching the component that
    // holds the loaded adverts. The survivor's adaptive banner is hidden at that moment.
    if (engine().FindObjectsOfType<AdsControl>().size() >= 2 && Instance && Instance.get() != this) {
        Instance->hideAdmobAdaptiveBannerAd();
        engine().Destroy(&sceneObject());
        return;
    }
    Instance = this;
    engine().DontDestroyOnLoad(sceneObject());
}

void AdsControl::OnDestroy() {
    // A duplicate destroyed by Awake also comes through here; the comparison stops it from
    // clearing the survivor's Instance.
    if (Instance.get() == this) Instance = nullptr;
}

void AdsControl::Start() {
    engine::Ref<AdsControl> self = this;
    // The service may answer after this component is destroyed, so the callback goes through the
    // Ref instead of capturing this.
    services(*this).ads().initialize([self] {
        if (AdsControl* ads = self.get()) ads->initialized();
    });
    // A gift received in an earlier run and not yet collected shows again.
    if (const int pending = CoinsToReward(); pending > 0) AwardGiven(pending);
}

void AdsControl::Update() {
    // The on-screen controls show while a level is being played; a large banner waits for them.
    const GameManager* level = GameManager::Instance.get();
    // With no GameManager, as in a scene without a level, this writes false. It is written each
    // frame, so leaving the Playing state clears it on the next update.
    engine::ScreenInsets::of(engine()).controlsShown = level && level->State() == GameState::Playing;
}

// Runs once the advertising service reports ready. Until then rewardBasedVideoAd is null, and
// requests for a video only log a warning.
void AdsControl::initialized() {
    // The configured positions are translated before any advert is requested from here.
    translate(BannerAdPosition, BannerAdPOSITIONS);
    translate(LargeBannerAdPosition, LargeBannerPOSITIONS);
    translate(AdaptiveBannerAdPosition, AdaptiveBannerPOSITIONS);
    engine::Ref<AdsControl> self = this;
    engine::AdvertCallbacks callbacks;
    callbacks.failedToLoad = [](const std::string& error) { engine::Log::warning("### :  " + error); };
    // The earned and closed callbacks both end at CallBackEvent; whichever comes first takes the
    // pending action, and the other finds nothing.
    callbacks.earned = [self](const engine::AdReward&) {
        if (AdsControl* ads = self.get()) ads->earned();
    };
    callbacks.closed = [self] {
        if (AdsControl* ads = self.get()) ads->videoClosed();
    };
    // The rewarded advert is created once and then loaded again for each video, whereas the
    // interstitial is replaced by a new object on each request.
    rewardBasedVideoAd = services(*this).ads().create(engine::AdvertKind::Rewarded, RewardedAdID,
                                                      engine::AdPosition::Center, std::move(callbacks));
    RequestInterstitial();
    RequestRewardBasedVideo();
    engine::Log::info("## Mobile Ads Initialized Properly");
}

// ---- interstitial ---------------------------------------------------------------------------

void AdsControl::RequestInterstitial() {
    // Closing an interstitial requests the next one, so a fresh advert is already loading before
    // the game wants to show it.
    engine::Ref<AdsControl> self = this;
    engine::AdvertCallbacks callbacks;
    callbacks.closed = [self] {
        engine::Log::info("## Interstitial Ad Closed !!!");
        if (AdsControl* ads = self.get()) ads->RequestInterstitial();
    };
    // The old advert goes with its pending callbacks.
    interstitial = services(*this).ads().create(engine::AdvertKind::Interstitial, InterstitialAdID,
                                                engine::AdPosition::Center, std::move(callbacks));
    interstitial->load();
}

// Shows an advert on every second call. From a stored 0, the first call only raises the counter to
// 1; the second tries to show and sets it back to 0. The counter is in the settings, so the rhythm
// carries over between runs.
void AdsControl::showInterstitialMediation(bool) {
    engine::SettingsStore& store = engine::settings();
    const int counter = store.getInt(kAdsCounter, 0);
    if (counter < 1) {
        store.setInt(kAdsCounter, engine::math::saturatingAdd(counter, 1));
        return;
    }
    if (interstitial && interstitial->isLoaded()) {
        engine::Log::info("SHOW AD XXX");
        interstitial->show();
    } else {
        // Nothing is ready, so this turn shows no advert and only starts a load.
        RequestInterstitial();
    }
    // The reset also happens when no advert was ready, so the next attempt again comes after one
    // skipped call.
    store.setInt(kAdsCounter, 0);
}

// ---- rewarded video ---------------------------------------------------------------------------

void AdsControl::RequestRewardBasedVideo() {
    if (!rewardBasedVideoAd) {
        engine::Log::warning("### :  the rewarded video is requested before the advertising service is ready");
        return;
    }
    rewardBasedVideoAd->load();
}

// Call this before showRewardMediation, because the outcome goes to whatever is registered when it
// arrives. A second call replaces the first, whose requester then hears nothing. The names must
// match operations in the requester's Describe, or callOn logs an error.
void AdsControl::GiveThisReward(engine::Component& requester, std::string_view earnedOp, std::string_view missedOp) {
    CallBackEvent = RewardAction{&requester, std::string(earnedOp), std::string(missedOp)};
}

// Asking has a side effect: when no video is ready it starts loading one, so a later call can
// succeed.
bool AdsControl::isVideoAvaiable() {
    if (rewardBasedVideoAd && rewardBasedVideoAd->isLoaded()) return true;
    RequestRewardBasedVideo();
    return false;
}

// When a video is shown, the outcome arrives later through the earned and closed callbacks. When
// none is loaded, the requester's missed operation runs instead, so it gets an answer either way.
void AdsControl::showRewardMediation(bool) {
    if (rewardBasedVideoAd && rewardBasedVideoAd->isLoaded()) {
        rewardBasedVideoAd->show();
    } else {
        // Told through the queue, like every advert outcome, never inside the request.
        engine::Ref<AdsControl> self = this;
        services(*this).post([self] {
            if (AdsControl* ads = self.get()) ads->rewardMissed();
        });
    }
    RequestRewardBasedVideo();
}

void AdsControl::earned() {
    if (!CallBackEvent) return;
    // The action is taken out before it runs. The requester's operation can then register a new
    // reward without it being wiped afterwards, and the closed callback that follows finds nothing
    // to report as missed.
    const RewardAction action = std::move(*CallBackEvent);
    CallBackEvent.reset();
    if (!callOn(action.requester.get(), action.earned))
        engine::Log::warning("AdsControl: the rewarded video was watched, but its requester is gone; nothing is paid");
}

void AdsControl::videoClosed() {
    engine::Log::info("Reward Video Ad Closed");
    // Reports a miss only if the reward was not earned first; after earned this call does nothing.
    rewardMissed();
    RequestRewardBasedVideo();
}

void AdsControl::rewardMissed() {
    if (!CallBackEvent) return;
    const RewardAction action = std::move(*CallBackEvent);
    CallBackEvent.reset();
    // The result is ignored because a requester that is gone, or gave no missed operation, needs
    // no answer.
    callOn(action.requester.get(), action.missed);
}

// ---- banners ------------------------------------------------------------------------------

void AdsControl::showBanner(std::unique_ptr<engine::Advert>& view, bool AdsControl::*loadedFlag, engine::AdvertKind kind,
                            const std::string& unit, engine::AdPosition position) {
    // A loaded view is shown again without a new request. While the flag is still false, another
    // call replaces the view and begins loading anew.
    if (this->*loadedFlag && view) {
        view->hide();
        view->show();
        return;
    }
    engine::Ref<AdsControl> self = this;
    engine::AdvertCallbacks callbacks;
    // loadedFlag is a pointer to member, which lets this one function serve all three banner
    // kinds: each callback updates the flag of the kind it was created for.
    callbacks.loaded = [self, loadedFlag] {
        if (AdsControl* ads = self.get()) ads->*loadedFlag = true;
    };
    callbacks.failedToLoad = [self, loadedFlag](const std::string& error) {
        engine::Log::warning("### :  " + error);
        if (AdsControl* ads = self.get()) ads->*loadedFlag = false;
    };
    // The old view of this kind goes first.
    view = services(*this).ads().create(kind, unit, position, std::move(callbacks));
    view->load();
}

void AdsControl::showAdmobBannerAd() {
    showBanner(bannerAd, &AdsControl::isAdMobBannerLoaded, engine::AdvertKind::SmartBanner, BannerAdID,
               engine::AdPosition::Bottom);
}

void AdsControl::HideAdmobBannerAd() {
    // Hiding keeps the view and its loaded flag, so the next show reuses the advert instead of
    // requesting another. Before the first show there is no view, and the call does nothing.
    if (bannerAd) bannerAd->hide();
}

void AdsControl::showAdmobLargeBannerAd() {
    showBanner(largeBannerAd, &AdsControl::isLargeBannerAdLoaded, engine::AdvertKind::MediumRectangle, LargeBannerAdID,
               LargeBannerPOSITIONS);
}

void AdsControl::hideAdmobLargeBannerAd() {
    if (largeBannerAd) largeBannerAd->hide();
}

void AdsControl::showAdmobAdaptiveBannerAd() {
    showBanner(adaptiveBannerAd, &AdsControl::isAdaptiveBannerAdLoaded, engine::AdvertKind::AdaptiveBanner,
               AdaptiveBannerAdID, engine::AdPosition::Bottom);
}

void AdsControl::hideAdmobAdaptiveBannerAd() {
    if (adaptiveBannerAd) adaptiveBannerAd->hide();
}

// ---- store page, sharing and gift awards ------------------------------------------------------

bool AdsControl::validPackageId(std::string_view id) {
    // "com.example.game" passes; "9game" fails on its first character and "a&b" on the ampersand.
    // Refusing characters such as & and / keeps the identifier from altering the rest of the store
    // address. Letters are compared as ASCII ranges, so the locale has no influence.
    if (id.empty() || id.size() > kMaxPackageId) return false;
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!letter(id.front())) return false;
    return std::all_of(id.begin(), id.end(),
                       [&](char c) { return letter(c) || (c >= '0' && c <= '9') || c == '_' || c == '.'; });
}

void AdsControl::RateMyGame() {
    // An empty configured name is filled from the running application's identifier and kept for
    // later calls.
    if (Android_Package_Name.empty()) Android_Package_Name = services(*this).applicationId();
    const std::string url = storeAddress + Android_Package_Name + "&hl=en";
    // Both the identifier and the finished address must pass, since storeAddress comes from
    // content too.
    if (!validPackageId(Android_Package_Name) || !engine::UrlOpener::safe(url)) {
        engine::Log::error("AdsControl: the store page address or package identifier is not valid; nothing is opened");
        return;
    }
    services(*this).urls().open(url);
}

void AdsControl::OnGiftSharingClick(std::string url) { StartRoutine(ShareAtEndOfFrame(std::move(url))); }

// The address is taken by value because the coroutine resumes after the caller has returned; a
// reference could dangle by then.
engine::Routine AdsControl::ShareAtEndOfFrame(std::string url) {
    co_await engine::EndOfFrame{};
    services(*this).share().share(GiftTitle, url);
}

// Only reads: a value outside the range counts as no gift and is not rewritten here. Both Start
// and AwardSuccess go through this check, so neither shows nor pays such a value.
int AdsControl::CoinsToReward() const {
    const int pending = engine::settings().getInt(kGiftPending, 0);
    if (pending >= 0 && pending <= kMaxPendingAward) return pending;
    engine::Log::warning("the stored gift award " + std::to_string(pending) + " is outside 0 ... " +
                         std::to_string(kMaxPendingAward) + "; it reads 0");
    return 0;
}

// Only displays the amount. It stores nothing, and AwardSuccess pays what the settings hold, not
// what was passed here.
void AdsControl::AwardGiven(int amount) {
    engine::SceneObject* panel = AwardPanel.get();
    // The game:: prefix is needed because inside this class the plain name AwardGiven means the
    // member function.
    game::AwardGiven* award = panel ? panel->GetComponent<game::AwardGiven>() : nullptr;
    if (!award) {
        engine::Log::error("AdsControl: AwardPanel has no AwardGiven; the gift waits for the next start");
        return;
    }
    award->Show(amount);
}

void AdsControl::AwardSuccess() {
    const int pending = CoinsToReward();
    // A repeated call after a successful payment reads 0 and stops here, so it adds no coins and
    // plays no sound.
    if (pending <= 0) return;
    // With 1200 saved coins and a gift of 50, the store receives 1250 coins and a pending gift of
    // 0 in one call. If that write fails, the function returns before the sound and the gift is
    // not reported as paid.
    const int coins = engine::math::saturatingAdd(GlobalValue::SavedCoins(), pending);
    // The coins and the cleared award land together, so the gift is paid exactly once.
    if (!engine::settings().setMany({{GlobalValue::Coins, coins}, {kGiftPending, 0}})) return;
    playPurchased();
}

}  // namespace game
