/*
 * The payout takes two steps: ShowRewardVideo leaves this component and the name of its payout
 * operation with AdsControl before asking for a video, and RewardSuccess then adds the coins to
 * the saved balance.
 */
#include "game/ads/RewardVideoReward.hpp"

#include "engine/core/Math.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/ads/AdsControl.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/common/WarnOnce.hpp"
#include "game/core/GlobalValue.hpp"

namespace game {

DUSK_COMPONENT(RewardVideoReward);

void RewardVideoReward::Describe(engine::TypeBuilder& b) {
    b.field("rewardAmount", &RewardVideoReward::rewardAmount)
        .op("ShowRewardVideo", &RewardVideoReward::ShowRewardVideo)
        .op("RewardSuccess", &RewardVideoReward::RewardSuccess);
}

void RewardVideoReward::ShowRewardVideo() {
    AdsControl* ads = need(AdsControl::Instance, "AdsControl");
    if (!ads) return;
    // The payout is passed as text, so this name has to match the operation registered in
    // Describe.
    ads->GiveThisReward(*this, "RewardSuccess");
    ads->showRewardMediation(true);
}

void RewardVideoReward::RewardSuccess() {
    // With 250 coins and a reward of 100 the balance becomes 350; near the integer limit it stops
    // there instead of wrapping negative.
    GlobalValue::SavedCoins(engine::math::saturatingAdd(GlobalValue::SavedCoins(), rewardAmount));
    if (SoundManager* sound = SoundManager::Instance.get()) SoundManager::PlaySfx(sound->soundPurchased);
}

}  // namespace game
