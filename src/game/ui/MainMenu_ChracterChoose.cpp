/*
 * Runs one character row: it works out whether the character is unlocked, sells it for coins and
 * records it as the chosen one. Start caches the unlock state in isUnlock, which Update, Unlock
 * and Pick then rely on. The unlock and the choice are kept in the settings store, which is how
 * separate rows agree on who is picked.
 */
#include "game/ui/MainMenu_ChracterChoose.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/storage/ActiveSettings.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/common/WarnOnce.hpp"
#include "game/ui/MenuSelect.hpp"
#include "game/core/DefaultValue.hpp"
#include "game/core/GlobalValue.hpp"
#include "game/ui/CharacterHolder.hpp"

namespace game {

DUSK_COMPONENT(MainMenu_ChracterChoose);

// isUnlock and soundManager are not listed because Start sets them itself.
void MainMenu_ChracterChoose::Describe(engine::TypeBuilder& b) {
    b.field("characterID", &MainMenu_ChracterChoose::characterID)
        .field("price", &MainMenu_ChracterChoose::price)
        .field("CharacterPrefab", &MainMenu_ChracterChoose::CharacterPrefab)
        .field("unlockDefault", &MainMenu_ChracterChoose::unlockDefault)
        .field("UnlockButton", &MainMenu_ChracterChoose::UnlockButton)
        .field("pricetxt", &MainMenu_ChracterChoose::pricetxt)
        .field("state", &MainMenu_ChracterChoose::state)
        .field("pickSound", &MainMenu_ChracterChoose::pickSound)
        .field("anim", &MainMenu_ChracterChoose::anim)
        .op("Unlock", &MainMenu_ChracterChoose::Unlock)
        .op("Pick", &MainMenu_ChracterChoose::Pick);
}

void MainMenu_ChracterChoose::Awake() {
    const DefaultValue* defaults = DefaultValue::Instance.get();
    if (!defaults) return;
    // Only characters 2 and 3 take their price from DefaultValue; other IDs keep the price set
    // through the field.
    if (characterID == 2) price = defaults->char2Price;
    if (characterID == 3) price = defaults->char3Price;
}

void MainMenu_ChracterChoose::Start() {
    soundManager = engine().FindObjectOfType<SoundManager>();
    if (!anim) anim = sceneObject().GetComponentInChildren<engine::Animator>(true);
    // A missing key reads as 0, so a character never bought stays locked unless unlockDefault is
    // set.
    isUnlock = unlockDefault || engine::settings().getInt(GlobalValue::CharacterKey(characterID), 0) == 1;
    if (engine::SceneObject* button = UnlockButton.get()) button->SetActive(!isUnlock);
    if (engine::Text* t = pricetxt.get()) t->text = std::to_string(price);
}

void MainMenu_ChracterChoose::Update() {
    if (!isUnlock) return;
    // Each row compares the stored ID with its own, so picking one character turns the previous
    // row back to "Choose" without a message between them. With nothing stored, character 1 shows
    // as picked.
    if (engine::Text* t = state.get())
        t->text = engine::settings().getInt(GlobalValue::ChoosenCharacterID, 1) == characterID ? "Picked" : "Choose";
}

void MainMenu_ChracterChoose::Unlock() {
    SoundManager::Click();
    if (isUnlock) return;
    const int coins = GlobalValue::SavedCoins();
    if (coins < price) {
        ShowNotEnoughCoins();
        return;
    }
    // With 500 coins and a price of 300, 200 remain. Setting isUnlock at once makes a second press
    // return before it can charge again.
    GlobalValue::SavedCoins(coins - price);
    engine::settings().setInt(GlobalValue::CharacterKey(characterID), 1);
    isUnlock = true;
    if (engine::SceneObject* button = UnlockButton.get()) button->SetActive(false);
}

void MainMenu_ChracterChoose::Pick() {
    SoundManager::Click();
    if (!isUnlock) {
        Unlock();
        return;
    }
    if (engine::Animator* a = anim.get()) a->SetTrigger("Pick");
    SoundManager::PlaySfx(pickSound);
    // The choice goes to three places: the ID for the row labels, the prefab through GlobalValue,
    // and CharacterHolder when there is one.
    engine::settings().setInt(GlobalValue::ChoosenCharacterID, characterID);
    if (const engine::SceneObject* prefab = CharacterPrefab.get()) GlobalValue::SaveChoosenCharacter(*prefab);
    if (CharacterHolder* holder = need(CharacterHolder::Instance, "CharacterHolder")) holder->CharacterPicked = CharacterPrefab;
}

}  // namespace game
