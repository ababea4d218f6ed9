// The shop's stock rows, item rows, upgrades and characters, and the home screen's once-only moments.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "engine/anim/Animator.hpp"
#include "engine/app/QuitRequest.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/content/Resources.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/core/DefaultValue.hpp"
#include "game/core/FreshProgressTest.hpp"
#include "game/core/GlobalValue.hpp"
#include "game/ui/CharacterHolder.hpp"
#include "game/ui/MainMenuHomeScene.hpp"
#include "game/ui/MainMenuShopItems.hpp"
#include "game/ui/MainMenu_ChracterChoose.hpp"
#include "game/ui/NotEnoughCoins.hpp"
#include "game/ui/ShopItemUI.hpp"
#include "game/ui/UpgradeItemUI.hpp"

namespace game {
namespace {

using engine::SceneObject;

// Checks what buying does to saved progress: either coins go down and a stock, level or unlock
// goes up, or nothing is paid. The base fixture supplies the sound manager and the default values,
// and the two fixtures derived from it add a character holder and a home screen. Tests set coins
// and stock through GlobalValue, call the component's method in place of a button press, then read
// back the store, the texts and the recorded sounds. Components built in code are given a frame
// before their texts are read.
class ShopTest : public testsupport::FreshProgressTest {
protected:
    // Runs before the test body, so the sounds and defaults are in place before a test adds its
    // first shop component. The refusal clip is loaded under the name the tests later count.
    ShopTest() {
        sound = object("Sound").AddComponent<SoundManager>();
        sound->soundNotEnoughCoin = engine::AudioClipRef::load("NotEnoughCoin");
        sound->soundUpgrade = engine::AudioClipRef::load("Upgrade");
        sound->soundClick = engine::AudioClipRef::load("MenuClick");
        defaults = object("Defaults").AddComponent<DefaultValue>();
    }
    // Counts every recorded play of the clip so far, so tests compare running totals: each further
    // refusal raises the number by one.
    int plays(const char* clip) {
        int n = 0;
        for (const auto& p : engine::AudioSystem::of(engine).plays()) n += p.clip == clip;
        return n;
    }
    engine::Text* text(SceneObject& parent) { return object("Text", &parent).AddComponent<engine::Text>(); }
    // Borrowed pointers: the components belong to the scene objects made in the constructor, and
    // nothing here deletes them.
    SoundManager* sound;
    DefaultValue* defaults;
};

TEST_F(ShopTest, StockRowsChargeTheirPriceOrRefuse) {
    struct Row {
        const char* what;
        int price;
        // A pointer to a member function lets one loop drive four different purchases.
        void (MainMenuShopItems::*buy)();
        // A function and not a number, since the stock is read again after each attempt.
        std::function<int()> stock;
        int gained;
    };
    // The prices must equal what the shop charges, because each row is tried one coin short and
    // then with the exact sum: 9 and then 10 coins for a life.
    const Row rows[] = {
        {"life", 10, &MainMenuShopItems::BuyLive, [] { return GlobalValue::SaveLives(); }, 1},
        {"dart", 20, &MainMenuShopItems::BuyBullet, [] { return GlobalValue::Bullets(); }, 1},
        {"power dart", 30, &MainMenuShopItems::BuyPowerBullet, [] { return GlobalValue::powerBullet(); }, 1},
        {"protective power", 50, &MainMenuShopItems::BuyGodItem, [] { return GlobalValue::storeGod(); }, 1},
    };
    auto& shop = *object("Shop").AddComponent<MainMenuShopItems>();
    shop.livesTxt = text(shop.sceneObject());
    auto& notEnough = *object("NotEnough").AddComponent<NotEnoughCoins>();
    notEnough.Panel = &object("Panel", &notEnough.sceneObject());
    // An empty stock keeps the dart row clear of the dart limit, which would refuse the sale
    // whatever the coins.
    GlobalValue::Bullets(0);
    frames(1);
    for (const Row& r : rows) {
        GlobalValue::SavedCoins(r.price - 1);
        const int before = r.stock();
        // Without this, the panel left open by the row before would make the check below pass by
        // itself.
        notEnough.Close();
        (shop.*r.buy)();
        EXPECT_EQ(GlobalValue::SavedCoins(), r.price - 1) << r.what << ": too few coins take nothing";
        EXPECT_EQ(r.stock(), before) << r.what;
        EXPECT_TRUE(notEnough.Panel->activeSelf()) << r.what << ": the not-enough-coins panel opens";
        GlobalValue::SavedCoins(r.price);
        (shop.*r.buy)();
        EXPECT_EQ(GlobalValue::SavedCoins(), 0) << r.what << ": coins equal to the price are enough";
        EXPECT_EQ(r.stock(), before + r.gained) << r.what;
    }
    // The text is compared a frame after the purchases, and must include the life bought in the
    // first row.
    frames(1);
    EXPECT_EQ(shop.livesTxt->text, "Remain: " + std::to_string(GlobalValue::SaveLives()));
}

TEST_F(ShopTest, ADartBeyondTheLimitOrUnlimitedIsNotSold) {
    auto& shop = *object("Shop").AddComponent<MainMenuShopItems>();
    frames(1);
    GlobalValue::Bullets(GlobalValue::getDartLimited());
    // Far more than a dart costs, so the refusal can come only from the full stock.
    GlobalValue::SavedCoins(500);
    shop.BuyBullet();
    EXPECT_EQ(GlobalValue::SavedCoins(), 500);
    EXPECT_EQ(plays("NotEnoughCoin"), 1);
    defaults->defaultBulletMax = true;
    GlobalValue::Bullets(0);
    shop.BuyBullet();
    EXPECT_EQ(GlobalValue::SavedCoins(), 500);
    // Read from the store with a fallback of -1, so 0 shows that the key exists and was not
    // raised.
    EXPECT_EQ(store().getInt("Bullets", -1), 0);
    EXPECT_EQ(plays("NotEnoughCoin"), 2);
}

TEST_F(ShopTest, ItemRows) {
    // Builds one row with its fields set before a frame runs. The price is a float here, which is
    // why the text can show a fraction that the charge drops.
    auto row = [&](ShopItemUI::ITEM_TYPE type, float price, int rewarded) -> ShopItemUI& {
        auto& r = *object("Row").AddComponent<ShopItemUI>();
        r.itemType = type;
        r.price = price;
        r.rewarded = rewarded;
        r.soundRewarded = engine::AudioClipRef::load("Purchased");
        r.priceTxt = text(r.sceneObject());
        r.rewardedTxt = text(r.sceneObject());
        return r;
    };
    ShopItemUI& darts = row(ShopItemUI::ITEM_TYPE::buyDart, 100.9f, 2);
    ShopItemUI& lives = row(ShopItemUI::ITEM_TYPE::buyLive, 100, 1);
    ShopItemUI& video = row(ShopItemUI::ITEM_TYPE::watchVideo, 100, 300);
    GlobalValue::Bullets(3);
    // With 3 darts and a limit of 6 the row reads "3/6". The 101 coins tell dropping the fraction
    // from rounding: 101 - 100 leaves 1, while a charge of 101 would leave 0.
    GlobalValue::SavedCoins(101);
    frames(1);
    EXPECT_EQ(darts.priceTxt->text, "100.9");
    EXPECT_EQ(darts.rewardedTxt->text, "3/6");
    EXPECT_EQ(video.priceTxt->text, "FREE");
    EXPECT_EQ(video.rewardedTxt->text, "+300");

    darts.Buy();
    EXPECT_EQ(GlobalValue::SavedCoins(), 1) << "100.9 is charged as 100";
    EXPECT_EQ(GlobalValue::Bullets(), 5);
    EXPECT_EQ(plays("Purchased"), 1);
    darts.Buy();  // too few coins
    EXPECT_EQ(plays("NotEnoughCoin"), 1);

    GlobalValue::SavedCoins(1000);
    GlobalValue::Bullets(6);
    darts.Buy();  // at the dart limit
    EXPECT_EQ(GlobalValue::SavedCoins(), 1000);
    EXPECT_EQ(plays("NotEnoughCoin"), 2);

    // 100 lives is the ceiling: a purchase at 100 is refused, one at 99 goes through. The 900
    // coins at the end show that only the second was charged.
    GlobalValue::SaveLives(100);
    lives.Buy();
    EXPECT_EQ(GlobalValue::SaveLives(), 100);
    EXPECT_EQ(plays("NotEnoughCoin"), 3);
    GlobalValue::SaveLives(99);
    lives.Buy();
    EXPECT_EQ(GlobalValue::SaveLives(), 100);
    EXPECT_EQ(GlobalValue::SavedCoins(), 900);

    // Calls the reward step itself, with no video played: 900 + 300 = 1200, and the row's price of
    // 100 is not taken.
    video.RewardSuccess();
    EXPECT_EQ(GlobalValue::SavedCoins(), 1200);
}

TEST_F(ShopTest, UpgradesInSteps) {
    auto make = [&](UPGRADE_ITEM_TYPE type) -> UpgradeItemUI& {
        auto& u = *object("Upgrade").AddComponent<UpgradeItemUI>();
        u.upgradeType = type;
        // Each step holds a price and the power it gives. Three steps against four dots leave one
        // dot over, which the row must switch off.
        u.itemUpgrade = {{100, 1}, {200, 3}, {400, 5}};
        for (int i = 0; i < 4; ++i) u.upgradeDots.push_back(object("Dot", &u.sceneObject()).AddComponent<engine::Image>());
        u.dotImageOn = engine::SpriteRef::load("Menu/star");
        // The lit dots are counted by comparing sprites, so an image that failed to load could
        // match dots without a sprite and spoil the count.
        EXPECT_TRUE(u.dotImageOn);
        u.extraTxt = text(u.sceneObject());
        u.coinTxt = text(u.sceneObject());
        u.upgradeButton = object("Buy", &u.sceneObject()).AddComponent<engine::Button>();
        return u;
    };
    UpgradeItemUI& sword = make(UPGRADE_ITEM_TYPE::sword);
    frames(1);
    auto lit = [&] {
        int n = 0;
        for (const auto& dot : sword.upgradeDots) n += dot->sprite == sword.dotImageOn;
        return n;
    };
    EXPECT_EQ(sword.coinTxt->text, "100");
    EXPECT_EQ(sword.extraTxt->text, "+0");
    EXPECT_FALSE(sword.upgradeDots[3]->sceneObject().activeSelf()) << "a dot beyond the steps is off";
    GlobalValue::SavedCoins(99);
    sword.Upgrade();
    EXPECT_EQ(GlobalValue::UpgradedItem("sword"), 0);
    EXPECT_EQ(plays("NotEnoughCoin"), 1);

    GlobalValue::SavedCoins(1000);
    // State after each upgrade, starting from 1000 coins: paying 100 leaves 900, 200 leaves 700
    // and 400 leaves 300. The price is already that of the next step, and "MAX" once there is
    // none.
    const struct {
        int level;
        const char* price;
        const char* extra;
        int coins;
    } steps[] = {{1, "200", "+1", 900}, {2, "400", "+3", 700}, {3, "MAX", "+5", 300}};
    for (const auto& s : steps) {
        sword.Upgrade();
        EXPECT_EQ(GlobalValue::UpgradedItem("sword"), s.level);
        EXPECT_EQ(sword.coinTxt->text, s.price) << s.level;
        EXPECT_EQ(sword.extraTxt->text, s.extra) << "the step's power replaces the last, it is not added";
        EXPECT_EQ(GlobalValue::SavedCoins(), s.coins);
        EXPECT_EQ(lit(), s.level);
    }
    EXPECT_FALSE(sword.upgradeButton->interactable);
    EXPECT_FALSE(sword.upgradeButton->sceneObject().activeSelf());
    sword.Upgrade();  // past the last step: nothing paid
    EXPECT_EQ(GlobalValue::SavedCoins(), 300);
    EXPECT_EQ(GlobalValue::UpgradedItem("sword"), 3);

    store().setInt("dartHoler", 7);  // a level beyond a table that has shrunk since
    store().setFloat("dartHolerUpgradeItemPower", 3);
    // Stored before the rows are made. The recharge row shows its power as a reduction without the
    // fraction, so 2.9 reads "-2".
    store().setFloat("doggeRechargeUpgradeItemPower", 2.9f);
    UpgradeItemUI& holder = make(UPGRADE_ITEM_TYPE::dartHoler);
    UpgradeItemUI& dash = make(UPGRADE_ITEM_TYPE::doggeRecharge);
    frames(1);
    EXPECT_EQ(holder.coinTxt->text, "MAX");
    // The stored power of 3 is added to the limit of 6 that applies with no upgrade.
    EXPECT_EQ(GlobalValue::getDartLimited(), 9);
    EXPECT_EQ(dash.extraTxt->text, "-2");
    // The 300 coins left would cover the first step's 100, so an unchanged sum shows that the
    // level refused the sale and not the price.
    holder.Upgrade();
    EXPECT_EQ(GlobalValue::SavedCoins(), 300);
}

// Adds a holder with two character templates, from which the rows take their prefab. The base
// constructor has already run by then, so the sounds and defaults exist.
class CharacterTest : public ShopTest {
protected:
    CharacterTest() {
        holder = object("Holder").AddComponent<CharacterHolder>();
        for (const char* path : {"Player", "Characters/Character2"}) {
            auto t = engine::Resources::of(engine).load(path);
            EXPECT_TRUE(t) << path;
            holder->Characters.push_back(t);
        }
    }
    // The id is the number the progress is saved under, the index a place in the holder's list:
    // row(2, 1) is character 2 with the second template. Only id 1 starts unlocked.
    MainMenu_ChracterChoose& row(int id, int index) {
        SceneObject& o = object("Row");
        o.SetActive(false);  // tuned before it wakes, as content would
        auto& r = *o.AddComponent<MainMenu_ChracterChoose>();
        r.characterID = id;
        r.CharacterPrefab = holder->Characters[index];
        r.unlockDefault = id == 1;
        r.UnlockButton = &object("Unlock", &r.sceneObject());
        r.state = text(r.sceneObject());
        o.SetActive(true);
        return r;
    }
    CharacterHolder* holder;
};

TEST_F(CharacterTest, ALockedPickUnlocksOnlyThenTheNextPressPicks) {
    MainMenu_ChracterChoose& second = row(2, 1);
    frames(1);
    EXPECT_EQ(second.price, 200) << "the price of character 2 comes from DefaultValue";
    EXPECT_TRUE(second.UnlockButton->activeSelf());
    // One coin short of the price of 200.
    GlobalValue::SavedCoins(199);
    second.Pick();
    EXPECT_FALSE(second.isUnlock);
    EXPECT_EQ(GlobalValue::SavedCoins(), 199);

    // After the unlock 300 coins remain, enough to pay the price again, so a second charge by
    // Unlock or by the later Pick would show.
    GlobalValue::SavedCoins(500);
    second.Pick();
    EXPECT_TRUE(second.isUnlock);
    EXPECT_EQ(GlobalValue::SavedCoins(), 300);
    EXPECT_EQ(store().getInt("Character2"), 1);
    EXPECT_FALSE(store().has("choosenCharacterID")) << "the unlocking press does not pick";
    EXPECT_FALSE(second.UnlockButton->activeSelf());
    second.Unlock();  // already unlocked: free
    EXPECT_EQ(GlobalValue::SavedCoins(), 300);
    frames(1);
    EXPECT_EQ(second.state->text, "Choose");

    // The character is unlocked by now, so this press saves the id and hands the template to the
    // holder.
    second.Pick();
    EXPECT_EQ(store().getInt("choosenCharacterID"), 2);
    EXPECT_EQ(holder->CharacterPicked, holder->Characters[1]);
    frames(1);
    EXPECT_EQ(second.state->text, "Picked");
    EXPECT_EQ(GlobalValue::SavedCoins(), 300);
}

TEST_F(CharacterTest, TheSavedPickResolvesOnlyAgainstKnownCharacters) {
    MainMenu_ChracterChoose& second = row(2, 1);
    // Marked as unlocked before the frame runs, so a single Pick chooses the character and does
    // not try to buy it.
    store().setInt("Character2", 1);
    frames(1);
    second.Pick();
    EXPECT_EQ(holder->GetPickedCharacter(), holder->Characters[1]) << "the pick survives a restart";

    // Held as a Ref because the component is expected to disappear: the Ref then tests false,
    // where a plain pointer would dangle.
    engine::Ref<CharacterHolder> other = object("Holder 2").AddComponent<CharacterHolder>();
    frames(1);
    EXPECT_FALSE(other) << "a second holder removes itself";
    EXPECT_EQ(CharacterHolder::Instance.get(), holder);

    store().setInt("ChoosenCharacterInstanceID", 12345);  // a character no longer in the game
    // Has to exist before the call whose message it is to catch. That call must return an empty
    // reference and must not fall back on the character picked earlier.
    engine::LogCapture log;
    EXPECT_FALSE(holder->GetPickedCharacter());
    EXPECT_TRUE(log.contains("matches none"));
}

// Adds a builder for the home screen, so that a test can open the screen more than once within a
// run.
class HomeTest : public ShopTest {
protected:
    MainMenuHomeScene& home() {
        SceneObject& o = object("Home");
        // Kept off while the fields are filled in, so the screen wakes with its sound manager,
        // panels and text already set.
        o.SetActive(false);
        auto* h = o.AddComponent<MainMenuHomeScene>();
        h->soundManager = sound;
        h->StartMenu = &object("Start", &o);
        h->finishGame = &object("Complete", &o);
        h->exitPanel = &object("Exit", &o);
        h->attemptTxt = text(o);
        o.SetActive(true);
        return *h;
    }
};

TEST_F(HomeTest, TheIntroPlaysOnceARunAndTheCompletePanelOnce) {
    sound->beginSoundInMainMenu = engine::AudioClipRef::load("Intro");
    GlobalValue::LevelHighest(30);
    GlobalValue::Attempt(4);
    MainMenuHomeScene& first = home();
    EXPECT_TRUE(first.finishGame->activeSelf());
    frames(1);
    EXPECT_EQ(GlobalValue::SaveLives(), 3) << "first-run defaults written";
    EXPECT_EQ(plays("Intro"), 1);
    // The first opening gets 120 more frames before the start menu is checked; the second, which
    // plays no intro, needs only two.
    frames(120);
    EXPECT_TRUE(first.StartMenu->activeSelf());
    EXPECT_EQ(first.attemptTxt->text, "ATTEMPTS: 4");
    // Ends the first screen, so whatever makes the panel and the intro happen once must be
    // remembered outside this component.
    engine.Destroy(&first.sceneObject());

    MainMenuHomeScene& again = home();
    frames(2);
    EXPECT_FALSE(again.finishGame->activeSelf()) << "the game-complete panel opens once";
    EXPECT_EQ(plays("Intro"), 1) << "the intro plays once a run";
    EXPECT_TRUE(again.StartMenu->activeSelf());
}

TEST_F(HomeTest, EscapeStepsBackAndTheExitButtonEndsTheRun) {
    MainMenuHomeScene& h = home();
    // With the flag cleared, two frames are enough to reach the start menu, where Escape means
    // exit.
    GlobalValue::isFirstOpenMainMenu = false;
    frames(2);
    using Source = engine::Input::Source;
    // Queues down and up together as one full press, then runs the frame that handles it. The
    // source matters because the gamepad's B and the keyboard's L share a key code and differ in
    // nothing else here.
    auto back = [&](engine::Key key, Source source) {
        engine::Input::of(engine).queueKey(key, true, source);
        engine::Input::of(engine).queueKey(key, false, source);
        frames(1);
    };
    back(engine::Key::Escape, Source::Keyboard);
    EXPECT_TRUE(h.exitPanel->activeSelf()) << "on the start menu Escape asks to exit";
    // The panel is already open, so its staying open shows that this press was ignored; the same
    // code from the gamepad then closes it.
    back(engine::Input::kGamepadB, Source::Keyboard);
    EXPECT_TRUE(h.exitPanel->activeSelf()) << "the keyboard's L is not back";
    back(engine::Input::kGamepadB, Source::GamepadButton);
    EXPECT_FALSE(h.exitPanel->activeSelf()) << "the gamepad's B steps back";
    // Leaves a request with the engine and returns, which is why the test can still check it.
    h.ExitGame();
    EXPECT_TRUE(engine::QuitRequest::requested(engine));
}

}  // namespace
}  // namespace game
