/*
 * Runs one shop row whose itemType decides both what its labels show and what Buy does. Labels are
 * refreshed each frame from the stored totals, so a purchase made in another row shows up here
 * too. Coin purchases check, pay, add and play a sound within Buy, while the video branch only
 * starts the ad and leaves the payout to RewardSuccess.
 */
#include "game/ui/ShopItemUI.hpp"

#include <cstdio>

#include "engine/core/Engine.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/ads/AdsControl.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/common/WarnOnce.hpp"
#include "game/core/GlobalValue.hpp"

namespace game {

DUSK_COMPONENT(ShopItemUI);

namespace {
// Assigns only on a difference, because Update comes through here every frame and the text rarely
// changes.
void setText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get(); t && t->text != text) t->text = text;
}
// 100 for a whole price, 100.9 otherwise.
std::string priceText(float price) {
    // The %g format drops trailing zeros, so 12.50 prints as 12.5, and its output fits well within
    // 32 bytes.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(price));
    return buffer;
}
void playSfx(const engine::AudioClipRef& clip) {
    if (SoundManager* sound = SoundManager::Instance.get()) sound->PlaySound(clip, sound->soundFx.get());
}
void refuse() {
    if (const SoundManager* sound = SoundManager::Instance.get()) playSfx(sound->soundNotEnoughCoin);
}
}  // namespace

void ShopItemUI::Describe(engine::TypeBuilder& b) {
    b.field("itemType", &ShopItemUI::itemType)
        .field("rewarded", &ShopItemUI::rewarded)
        .field("price", &ShopItemUI::price)
        .field("watchVideocontainer", &ShopItemUI::watchVideocontainer)
        .field("soundRewarded", &ShopItemUI::soundRewarded)
        .field("priceTxt", &ShopItemUI::priceTxt)
        .field("rewardedTxt", &ShopItemUI::rewardedTxt)
        .field("rewardTimeCountDownTxt", &ShopItemUI::rewardTimeCountDownTxt)
        .op("Buy", &ShopItemUI::Buy)
        .op("RewardSuccess", &ShopItemUI::RewardSuccess);
}

void ShopItemUI::Update() { UpdateStatus(); }

void ShopItemUI::UpdateStatus() {
    switch (itemType) {
        case ITEM_TYPE::buyDart:
            setText(priceTxt, priceText(price));
            setText(rewardedTxt, std::to_string(GlobalValue::Bullets()) + "/" + std::to_string(GlobalValue::getDartLimited()));
            break;
        case ITEM_TYPE::buyLive:
            setText(priceTxt, priceText(price));
            setText(rewardedTxt, std::to_string(GlobalValue::SaveLives()));
            break;
        case ITEM_TYPE::watchVideo:
            setText(priceTxt, "FREE");
            setText(rewardedTxt, "+" + std::to_string(rewarded));
            if (engine::SceneObject* container = watchVideocontainer.get(); container && !container->activeSelf())
                container->SetActive(true);
            break;
    }
}

void ShopItemUI::Buy() {
    const int coins = GlobalValue::SavedCoins();
    // Price is a float, so the coin count is converted for the comparison; a price equal to the
    // balance is affordable.
    const bool affordable = price <= static_cast<float>(coins);
    switch (itemType) {
        case ITEM_TYPE::buyDart:
            // Both refusals come before any write, so a refused purchase leaves coins and darts as
            // they were. A full stock is refused with the same sound as a lack of coins.
            if (!affordable || GlobalValue::Bullets() >= GlobalValue::getDartLimited()) return refuse();
            GlobalValue::SavedCoins(coins - engine::math::saturatingInt(price));
            GlobalValue::Bullets(engine::math::saturatingAdd(GlobalValue::Bullets(), rewarded));
            playSfx(soundRewarded);
            break;
        case ITEM_TYPE::buyLive:
            // The limit is tested against the lives held before the purchase: 99 may still buy,
            // 100 may not.
            if (!affordable || GlobalValue::SaveLives() >= kLivesLimit) return refuse();
            GlobalValue::SavedCoins(coins - engine::math::saturatingInt(price));
            GlobalValue::SaveLives(engine::math::saturatingAdd(GlobalValue::SaveLives(), rewarded));
            playSfx(soundRewarded);
            break;
        case ITEM_TYPE::watchVideo:
            // The rewarded video pays through RewardSuccess.
            if (AdsControl* ads = need(AdsControl::Instance, "AdsControl")) {
                // Names this row and its op as the receiver before the video is requested. The
                // string must match the op name registered in Describe.
                ads->GiveThisReward(*this, "RewardSuccess");
                ads->showRewardMediation(true);
            }
            break;
    }
}

void ShopItemUI::RewardSuccess() {
    // Reads the balance afresh instead of relying on one from when the video was requested. The
    // saturating add stops at the integer limit rather than wrapping round.
    GlobalValue::SavedCoins(engine::math::saturatingAdd(GlobalValue::SavedCoins(), rewarded));
    playSfx(soundRewarded);
    UpdateStatus();
}

}  // namespace game
