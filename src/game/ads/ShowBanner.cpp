/*
 * Enabling the component passes isBannerShow to AdsControl as a show or hide call, and disabling
 * it undoes nothing, so the banner keeps that state until another call changes it.
 */
#include "game/ads/ShowBanner.hpp"

#include "engine/core/TypeBuilder.hpp"
#include "game/ads/AdsControl.hpp"
#include "game/common/WarnOnce.hpp"

namespace game {

DUSK_COMPONENT(ShowBanner);

void ShowBanner::Describe(engine::TypeBuilder& b) { b.field("isBannerShow", &ShowBanner::isBannerShow); }

void ShowBanner::OnEnable() {
    AdsControl* ads = need(AdsControl::Instance, "AdsControl");
    if (!ads) return;
    if (isBannerShow) ads->showAdmobAdaptiveBannerAd();
    else ads->hideAdmobAdaptiveBannerAd();
}

}  // namespace game
