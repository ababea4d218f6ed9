/*
 * Sells an upgrade step by step, with the progress kept in the settings store under the name of
 * the upgrade type. Start takes the number of steps from the table and draws the row; Upgrade
 * checks the stored level and coins, writes the results and calls Refresh to redraw from the
 * store.
 */
#include "game/ui/UpgradeItemUI.hpp"

#include <algorithm>

#include "engine/core/Math.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/core/GlobalValue.hpp"

namespace game {

DUSK_COMPONENT(UpgradeItemUI);

// Looks the value up in the registered enum names; a value without a name falls back to "sword".
std::string_view toString(UPGRADE_ITEM_TYPE type) {
    for (const auto& [name, value] : engine::EnumNames<UPGRADE_ITEM_TYPE>::names())
        if (value == type) return name;
    return "sword";
}

void UpgradeItemUI::Describe(engine::TypeBuilder& b) {
    b.field("upgradeType", &UpgradeItemUI::upgradeType)
        .field("itemName", &UpgradeItemUI::itemName)
        .field("itemUpgrade", &UpgradeItemUI::itemUpgrade)
        .field("upgradeDots", &UpgradeItemUI::upgradeDots)
        .field("dotImageOn", &UpgradeItemUI::dotImageOn)
        .field("dotImageOff", &UpgradeItemUI::dotImageOff)
        .field("nameTxt", &UpgradeItemUI::nameTxt)
        .field("extraTxt", &UpgradeItemUI::extraTxt)
        .field("coinTxt", &UpgradeItemUI::coinTxt)
        .field("upgradeButton", &UpgradeItemUI::upgradeButton)
        .op("Upgrade", &UpgradeItemUI::Upgrade);
}

void UpgradeItemUI::Start() {
    // Must be set before Refresh, which uses it to bound the table index and the dots.
    maxUpgrade = static_cast<int>(itemUpgrade.size());
    if (engine::Text* t = nameTxt.get()) t->text = itemName;
    Refresh();
}

void UpgradeItemUI::Refresh() {
    const std::string_view key = toString(upgradeType);
    // The recharge upgrade shortens a time, so its power is shown as a reduction.
    const char* sign = upgradeType == UPGRADE_ITEM_TYPE::doggeRecharge ? "-" : "+";
    if (engine::Text* t = extraTxt.get())
        t->text = sign + std::to_string(engine::math::saturatingInt(GlobalValue::UpgradeItemPower(key)));
    nextUpgradeLevel = GlobalValue::UpgradedItem(key);
    int lit = maxUpgrade;
    // The level counts the steps bought and is also the index of the next one. With three steps
    // and level 1, the price comes from entry 1 and one dot is lit; at level 3 the row shows "MAX"
    // with three lit.
    if (nextUpgradeLevel < maxUpgrade) {
        coinPrice = itemUpgrade[nextUpgradeLevel].price;
        if (engine::Text* t = coinTxt.get()) t->text = std::to_string(coinPrice);
        lit = nextUpgradeLevel;
    } else {
        // A stored level beyond the table (a shorter table since) shows the top.
        if (engine::Text* t = coinTxt.get()) t->text = "MAX";
        if (engine::Button* button = upgradeButton.get()) {
            button->interactable = false;
            button->sceneObject().SetActive(false);
        }
    }
    for (size_t i = 0; i < upgradeDots.size(); ++i) {
        engine::Image* dot = upgradeDots[i].get();
        if (!dot) continue;
        const int index = static_cast<int>(i);
        // Dots beyond the table are hidden: five dots with a three-step table leave the last two
        // inactive.
        dot->sceneObject().SetActive(index < maxUpgrade);
        dot->sprite = index < lit ? dotImageOn : dotImageOff;
    }
}

void UpgradeItemUI::Upgrade() {
    const std::string_view key = toString(upgradeType);
    // Reads the level from the store rather than nextUpgradeLevel, which only holds what the last
    // Refresh saw.
    const int level = GlobalValue::UpgradedItem(key);
    if (level >= maxUpgrade) return;
    const int cost = itemUpgrade[level].price;
    const SoundManager* sound = SoundManager::Instance.get();
    const int coins = GlobalValue::SavedCoins();
    if (coins < cost) {
        if (sound) SoundManager::PlaySfx(sound->soundNotEnoughCoin);
        return;
    }
    if (sound) SoundManager::PlaySfx(sound->soundUpgrade);
    GlobalValue::SavedCoins(coins - cost);
    // Stores the power of the step being bought, at the old level's index, before the level moves
    // on.
    GlobalValue::UpgradeItemPower(key, itemUpgrade[level].power);
    GlobalValue::UpgradedItem(key, level + 1);
    Refresh();
}

}  // namespace game
