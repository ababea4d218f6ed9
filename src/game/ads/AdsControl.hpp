#pragma once
// The game's one front to the advertising service, for the whole run: keeps an interstitial and a
// rewarded video loading in the background, shows an interstitial on every second request, pays a
// watched video's reward to the component that asked for it last, opens the store page and hands
// gift links to the share sheet. A second AdsControl (the first scene loaded again) removes itself;
// the first keeps its loaded adverts.
//
// A reward is a handle to its requester and one of the requester's named operations: paid once, on
// the earned callback, only while the requester exists, whatever amount the service reports. The
// requester may name a second operation it is told by when no video showed or the video closed
// unearned (the continue offer resumes its countdown).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/Ref.hpp"
#include "engine/services/AdProvider.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class AdsControl : public engine::Component {
public:
    enum class BannerAdPos { Bottom = 0, BottomLeft, BottomRight, Center, Top, TopLeft, TopRight };
    using LargeBannerAdPos = BannerAdPos;
    using AdaptiveBannerAdPos = BannerAdPos;

    struct RewardAction {
        engine::Ref<engine::Component> requester;
        std::string earned;
        std::string missed;
    };

    static inline engine::Ref<AdsControl> Instance;
    // The most a pending gift award can be (more than a day's gifts is a damaged save).
    static constexpr int kMaxPendingAward = 300;

    std::string Android_Package_Name;
    std::string admobAppID, BannerAdID, LargeBannerAdID, AdaptiveBannerAdID, InterstitialAdID, RewardedAdID;
    // The store page; the package identifier and "&hl=en" follow it.
    std::string storeAddress = "https://duskrunner.example/store?id=";
    std::string GiftTitle = "A coin gift for Duskrunner";
    engine::Ref<engine::SceneObject> AwardPanel;
    BannerAdPos BannerAdPosition = BannerAdPos::Bottom;
    LargeBannerAdPos LargeBannerAdPosition = BannerAdPos::Center;
    AdaptiveBannerAdPos AdaptiveBannerAdPosition = BannerAdPos::Bottom;

    // Live state.
    std::unique_ptr<engine::Advert> bannerAd, largeBannerAd, adaptiveBannerAd, interstitial, rewardBasedVideoAd;
    bool isLargeBannerAdLoaded = false, isAdMobBannerLoaded = false, isAdaptiveBannerAdLoaded = false;
    engine::AdPosition BannerAdPOSITIONS = engine::AdPosition::Bottom;
    engine::AdPosition LargeBannerPOSITIONS = engine::AdPosition::Center;
    engine::AdPosition AdaptiveBannerPOSITIONS = engine::AdPosition::Bottom;
    std::optional<RewardAction> CallBackEvent;

    AdsControl() = default;
    AdsControl(const AdsControl& other);
    static void Describe(engine::TypeBuilder& b);
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void showInterstitialMediation(bool);
    // Replaces every registered reward with this one.
    void GiveThisReward(engine::Component& requester, std::string_view earned, std::string_view missed = {});
    void showRewardMediation(bool);
    bool isVideoAvaiable();
    void showAdmobBannerAd();
    void HideAdmobBannerAd();
    void showAdmobLargeBannerAd();
    void hideAdmobLargeBannerAd();
    void showAdmobAdaptiveBannerAd();
    void hideAdmobAdaptiveBannerAd();
    void RateMyGame();
    void OnGiftSharingClick(std::string url);
    void AwardGiven(int amount);
    void AwardSuccess();
    // The pending gift award ("GiftPending"); a stored value outside 0 ... 300 reads 0, warned.
    int CoinsToReward() const;

    void RequestInterstitial();
    void RequestRewardBasedVideo();
    // The package identifier the store page is opened for: letters, digits, '_' and '.', starting
    // with a letter, at most 100 characters.
    static bool validPackageId(std::string_view id);

private:
    void initialized();
    void earned();
    void videoClosed();
    // Tells the requester its video did not pay (its `missed` operation, if any) and forgets it.
    void rewardMissed();
    engine::Routine ShareAtEndOfFrame(std::string url);
    // Shows a loaded banner again, else makes a new view of its kind and loads it.
    void showBanner(std::unique_ptr<engine::Advert>& view, bool AdsControl::*loadedFlag, engine::AdvertKind kind,
                    const std::string& unit, engine::AdPosition position);
};

}  // namespace game

DUSK_ENUM_NAMES(game::AdsControl::BannerAdPos, {"Bottom", game::AdsControl::BannerAdPos::Bottom},
                {"BottomLeft", game::AdsControl::BannerAdPos::BottomLeft},
                {"BottomRight", game::AdsControl::BannerAdPos::BottomRight},
                {"Center", game::AdsControl::BannerAdPos::Center}, {"Top", game::AdsControl::BannerAdPos::Top},
                {"TopLeft", game::AdsControl::BannerAdPos::TopLeft},
                {"TopRight", game::AdsControl::BannerAdPos::TopRight});
