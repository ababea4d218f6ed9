/*
 * Turns coins into stock and keeps the shop rows current. Awake copies the prices from
 * DefaultValue, Start writes them to the labels once, and Update rereads the counts from
 * GlobalValue on every frame, so a purchase needs no refresh call. Each Buy method raises its
 * stock only after pay has taken the coins. Balance and stock live in GlobalValue; this component
 * holds only prices, labels and the sound.
 */
#include "game/ui/MainMenuShopItems.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/ui/MenuSelect.hpp"
#include "game/core/DefaultValue.hpp"
#include "game/core/GlobalValue.hpp"

namespace game {

DUSK_COMPONENT(MainMenuShopItems);

namespace {
// An unset label is skipped, and the text is assigned only when it differs, because Update calls
// this on every frame with mostly unchanged counts.
void setText(const MainMenuShopItems::Label& label, const std::string& text) {
    if (engine::Text* t = label.get(); t && t->text != text) t->text = text;
}
// Without a DefaultValue instance darts count as limited, so the normal stock check applies.
bool unlimitedDarts() {
    const DefaultValue* defaults = DefaultValue::Instance.get();
    return defaults && defaults->defaultBulletMax;
}
}  // namespace

void MainMenuShopItems::Describe(engine::TypeBuilder& b) {
    b.field("livePrice", &MainMenuShopItems::livePrice)
        .field("bulletPrice", &MainMenuShopItems::bulletPrice)
        .field("powerBulletPrice", &MainMenuShopItems::powerBulletPrice)
        .field("godPrice", &MainMenuShopItems::godPrice)
        .field("boughtSound", &MainMenuShopItems::boughtSound)
        .field("boughtSoundVolume", &MainMenuShopItems::boughtSoundVolume)
        .field("livePriceTxt", &MainMenuShopItems::livePriceTxt)
        .field("bulletPriceTxt", &MainMenuShopItems::bulletPriceTxt)
        .field("powerBulletPriceTxt", &MainMenuShopItems::powerBulletPriceTxt)
        .field("godPriceTxt", &MainMenuShopItems::godPriceTxt)
        .field("livesTxt", &MainMenuShopItems::livesTxt)
        .field("bulletTxt", &MainMenuShopItems::bulletTxt)
        .field("powerBulletTxt", &MainMenuShopItems::powerBulletTxt)
        .field("godItemTxt", &MainMenuShopItems::godItemTxt)
        .field("normalBtn", &MainMenuShopItems::normalBtn)
        .op("BuyLive", &MainMenuShopItems::BuyLive)
        .op("BuyBullet", &MainMenuShopItems::BuyBullet)
        .op("BuyPowerBullet", &MainMenuShopItems::BuyPowerBullet)
        .op("BuyGodItem", &MainMenuShopItems::BuyGodItem);
}

// Runs before Start, which prints these prices. Without DefaultValue the prices set through the
// fields stay in force. The button in normalBtn is hidden when darts are unlimited.
void MainMenuShopItems::Awake() {
    const DefaultValue* defaults = DefaultValue::Instance.get();
    if (!defaults) return;
    livePrice = defaults->livePrice;
    bulletPrice = defaults->bulletPrice;
    powerBulletPrice = defaults->powerBulletPrice;
    godPrice = defaults->godPrice;
    if (engine::SceneObject* button = normalBtn.get()) button->SetActive(!defaults->defaultBulletMax);
}

void MainMenuShopItems::Start() {
    setText(livePriceTxt, std::to_string(livePrice));
    setText(bulletPriceTxt, std::to_string(bulletPrice));
    setText(powerBulletPriceTxt, std::to_string(powerBulletPrice));
    setText(godPriceTxt, std::to_string(godPrice));
}

void MainMenuShopItems::Update() {
    setText(livesTxt, "Remain: " + std::to_string(GlobalValue::SaveLives()));
    setText(bulletTxt, unlimitedDarts() ? "MAX" : "Remain: " + std::to_string(GlobalValue::Bullets()));
    setText(powerBulletTxt, "Remain: " + std::to_string(GlobalValue::powerBullet()));
    setText(godItemTxt, "Remain: " + std::to_string(GlobalValue::storeGod()));
}

// The coins are taken here but the item is granted by the caller, so callers must test the result.
// An exact balance is enough: 30 coins at price 30 leave 0, while 29 are refused and stay
// untouched.
bool MainMenuShopItems::pay(int price) {
    const int coins = GlobalValue::SavedCoins();
    if (coins < price) {
        ShowNotEnoughCoins();
        return false;
    }
    GlobalValue::SavedCoins(coins - price);
    // With no SoundManager the purchase still goes through, only silently.
    if (SoundManager* sound = SoundManager::Instance.get()) sound->PlaySound(boughtSound, sound->soundFx.get(), boughtSoundVolume);
    return true;
}

void MainMenuShopItems::BuyLive() {
    // The saturating add keeps a count already at the integer maximum there instead of
    // overflowing.
    if (pay(livePrice)) GlobalValue::SaveLives(engine::math::saturatingAdd(GlobalValue::SaveLives(), 1));
}

void MainMenuShopItems::BuyBullet() {
    // A dart the stock could not show is not sold.
    const bool unlimited = unlimitedDarts();
    // Checked before pay, so a refusal costs nothing. With a limit of 10, the tenth dart can be
    // bought at 9 in stock, and at 10 the press is refused.
    if (unlimited || GlobalValue::Bullets() >= GlobalValue::getDartLimited()) {
        if (unlimited) engine::Log::info("No Limit Bullet");
        if (const SoundManager* sound = SoundManager::Instance.get()) SoundManager::PlaySfx(sound->soundNotEnoughCoin);
        return;
    }
    if (pay(bulletPrice)) GlobalValue::Bullets(engine::math::saturatingAdd(GlobalValue::Bullets(), 1));
}

void MainMenuShopItems::BuyPowerBullet() {
    if (pay(powerBulletPrice)) GlobalValue::powerBullet(engine::math::saturatingAdd(GlobalValue::powerBullet(), 1));
}

void MainMenuShopItems::BuyGodItem() {
    if (pay(godPrice)) GlobalValue::storeGod(engine::math::saturatingAdd(GlobalValue::storeGod(), 1));
}

}  // namespace game
