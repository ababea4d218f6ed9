// The level's panels in the real level scene: start screen, pause, the continue offer, game over,
// the finish panel, leaving for home, and the head-up display.
#include <gtest/gtest.h>

#include "LevelScene.hpp"
#include "engine/content/Resources.hpp"
#include "engine/content/SceneManager.hpp"
#include "engine/services/DesktopAdProvider.hpp"
#include "engine/services/Services.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GlobalValue.hpp"
#include "game/core/LevelMapType.hpp"
#include "game/core/SceneLoading.hpp"
#include "game/player/Player.hpp"
#include "game/ui/Menu_AskSaveMe.hpp"
#include "game/ui/Menu_GUI.hpp"

namespace game {
namespace {

using testsupport::LevelScene;

// Gives the live text of an object, not a copy. The object must carry a Text component, because
// the pointer is not checked.
const std::string& textOf(engine::SceneObject& o) { return o.GetComponent<engine::Text>()->text; }

// Runs the real level scene and drives its panels through menu(), touch() and frames(). Waits are
// written in frames of 1/60 s, often one or two more than the delay they cover.
class LevelMenus : public LevelScene {
protected:
    // The character dies with `coins` in store and `lives` in stock.
    void dieWith(int coins, int lives) {
        // The stock is set before the death because it decides what follows: with 150 coins, 2
        // lives continue at once and 0 lives bring up the offer, while 50 coins end the game.
        GlobalValue::SavedCoins(coins);
        GlobalValue::SaveLives(lives);
        game().GameOver(false);
    }
};

// The attempts count is stored before the level starts, since the start screen takes its text from
// it. After 125 frames in total that screen has given way to the display, which does not count as
// an open panel.
TEST_F(LevelMenus, TheStartScreenNamesTheLevelOrATestRun) {
    GlobalValue::Attempt(4);
    startLevel(1, false);
    frames(1);
    EXPECT_TRUE(shown(menu().Startmenu));
    EXPECT_EQ(textOf(find("StartScreen/Panel/World")), "LEVEL: 1");
    EXPECT_EQ(textOf(find("StartScreen/Panel/Attempts")), "ATTEMPTS: 4");
    EXPECT_EQ(menu().openPanel(), "StartScreen");
    frames(124);
    EXPECT_FALSE(shown(menu().Startmenu));
    EXPECT_TRUE(shown(menu().GUI));
    EXPECT_EQ(menu().openPanel(), "");
}

// Loads the level scene by name without choosing a level first, which is what makes it a test run
// with its own title, no attempts text and a large stock of coins.
TEST_F(LevelMenus, ALevelSceneStartedOnItsOwnIsATestRunThatRestartsItself) {
    ASSERT_TRUE(engine::SceneManager::of(engine).LoadScene("Playing"));
    frames(2);
    ASSERT_TRUE(MenuManager::Instance && GameManager::Instance);
    EXPECT_EQ(textOf(find("StartScreen/Panel/World")), "TEST GAMEPLAY");
    EXPECT_EQ(textOf(find("StartScreen/Panel/Attempts")), "");
    EXPECT_EQ(GlobalValue::SavedCoins(), 99999) << "the test-run coins";
    ASSERT_NE(game().Player(), nullptr) << "the test level is built";
    // The developer restart plays the test level again rather than falling back to the menu.
    engine::Input::of(engine).queueKey(engine::Key::LeftControl, true);
    // R goes down while LeftControl is still held; the two together are the restart.
    engine::Input::of(engine).queueKey(engine::Key::R, true);
    frames(3);
    EXPECT_EQ(engine.activeScene().name(), "Playing");
    ASSERT_TRUE(GameManager::Instance);
    EXPECT_NE(game().Player(), nullptr);
}

// Pause() is a toggle that also swaps the display for the pause panel and sets the time scale to 0
// and back to 1. The second half checks that it does nothing once the game is no longer in play.
TEST_F(LevelMenus, PauseActsOnlyInPlayAndTheSecondPressResumes) {
    startLevel();
    menu().Pause();
    EXPECT_TRUE(menu().isPaused());
    EXPECT_TRUE(shown(menu().GamePause));
    EXPECT_FALSE(shown(menu().GUI));
    EXPECT_EQ(engine.time.timeScale, 0);
    EXPECT_EQ(menu().openPanel(), "Pause");
    menu().Pause();
    EXPECT_FALSE(menu().isPaused());
    EXPECT_FALSE(shown(menu().GamePause));
    EXPECT_TRUE(shown(menu().GUI));
    EXPECT_EQ(engine.time.timeScale, 1);

    // The continue offer's freeze is not the pause's to lift.
    dieWith(150, 0);
    // The offer comes up about a second after the death and freezes time itself.
    frames(61);
    ASSERT_TRUE(shown(menu().SaveMe));
    ASSERT_EQ(engine.time.timeScale, 0);
    // Pressed twice so that both directions of the toggle are tried: neither may open the pause
    // panel or set time running under the offer.
    menu().Pause();
    menu().Pause();
    EXPECT_FALSE(menu().isPaused());
    EXPECT_FALSE(shown(menu().GamePause));
    EXPECT_EQ(engine.time.timeScale, 0);
}

// The coins are looked at before the lives: 50 coins end the game with all 3 lives untouched,
// while 150 coins spend a life if there is one and otherwise wait for the player.
TEST_F(LevelMenus, TheContinueOfferTable) {
    struct Row {
        const char* what;
        int coins, lives;
        bool offered;  // the panel waits for the player
        int livesAfter;
    } rows[] = {
        {"lives in stock: one is used at once", 150, 2, false, 1},
        {"no lives: the offer counts down", 150, 0, true, 0},
        {"too few coins: game over", 50, 3, false, 3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Each row is a first death, which shows no interstitial (the second one would).
        store().deleteKey("AdsCounter");
        // A level of its own for each row: the second one ends with time frozen at 0, and the
        // third expects it to run at 1.
        startLevel();
        dieWith(r.coins, r.lives);
        frames(62);
        EXPECT_EQ(shown(menu().SaveMe), r.offered);
        EXPECT_EQ(engine.time.timeScale, r.offered ? 0.0f : 1.0f);
        EXPECT_EQ(GlobalValue::SaveLives(), r.livesAfter);
        // 100 coins is the price of a continue. Waiting covers both a life just spent and an offer
        // still open, so the other checks are needed to tell these apart.
        EXPECT_EQ(game().State(), r.coins >= 100 ? GameState::Waiting : GameState::Dead);
        if (r.offered) {
            EXPECT_EQ(menu().openPanel(), "SaveMe");
        }
    }
}

// The offer counts down although the time scale is 0. When it runs out the level is Dead, time
// runs again, and the game over panel follows about 2 s later.
TEST_F(LevelMenus, TheCountdownEndsInAForcedGameOverAfterAbout150Frames) {
    startLevel();
    dieWith(150, 0);
    frames(61);
    ASSERT_TRUE(shown(menu().SaveMe));
    int frame = 0;
    // The cap of 200 frames ends the loop if the countdown never does; the check below then fails.
    while (game().State() == GameState::Waiting && frame < 200) {
        frames(1);
        ++frame;
    }
    EXPECT_NEAR(frame, 150, 2);
    EXPECT_EQ(game().State(), GameState::Dead);
    EXPECT_EQ(engine.time.timeScale, 1);
    EXPECT_FALSE(shown(menu().SaveMe));
    frames(121);
    EXPECT_TRUE(shown(menu().Gameover));
    EXPECT_EQ(textOf(find("GameOver/Panel/Attempt")), "Attempt: 1");
}

// The engine is suspended while the video plays, 5 s or about 300 frames. Afterwards the character
// is back at the checkpoint, and play resumes after the usual 1.5 s.
TEST_F(LevelMenus, AWatchedVideoPaysTwoLivesAndContinues) {
    startLevel();
    dieWith(150, 0);
    frames(61);
    frames(30);
    touch("SaveMe/Panel/Video");
    ASSERT_TRUE(engine.suspended()) << "the video is on screen";
    const int watched = until([&] { return !engine.suspended(); }, 400);
    EXPECT_NEAR(watched, 300, 3) << "a 5 s video";
    frames(1);
    // The stock was 0 and the video pays 2, so the continue itself has taken none of them.
    EXPECT_EQ(GlobalValue::SaveLives(), 2);
    EXPECT_EQ(GlobalValue::SavedCoins(), 150) << "the video costs no coins";
    EXPECT_FALSE(shown(menu().SaveMe));
    EXPECT_FLOAT_EQ(game().Player()->transform().position().x, game().currentCheckpoint.x);
    frames(92);
    EXPECT_EQ(game().State(), GameState::Playing);
}

// A video that cannot be shown must leave the offer usable: the countdown carries on, and paying
// 100 of the 150 coins still works.
TEST_F(LevelMenus, AVideoThatDoesNotPayResumesTheCountdownAndTheCoinsStillPay) {
    engine::ServicesConfig noFill = engine::ServicesConfig::defaults(true);
    noFill.fill = engine::ServicesConfig::Fill::Never;
    // Installed before the level starts, so the video button meets a provider that has nothing to
    // show.
    engine::Services::of(engine).install(std::make_unique<engine::DesktopAdProvider>(engine, noFill));
    startLevel();
    dieWith(150, 0);
    frames(61);
    frames(30);
    auto* offer = menu().SaveMe->GetComponent<Menu_AskSaveMe>();
    touch("SaveMe/Panel/Video");
    // Read after the touch and compared two frames later. A drop of less than 0.1 means the
    // countdown neither restarted nor jumped ahead.
    const float left = offer->timerCountDown;
    frames(2);
    EXPECT_FALSE(game().isWatchingAd()) << "no video showed: the offer is live again";
    EXPECT_LT(offer->timerCountDown, left) << "the countdown goes on from where it stopped";
    EXPECT_GT(offer->timerCountDown, left - 0.1f);

    touch("SaveMe/Panel/ByCoin");
    EXPECT_EQ(GlobalValue::SavedCoins(), 50);
    EXPECT_EQ(engine.time.timeScale, 1);
    EXPECT_FALSE(shown(menu().SaveMe));
    const Player* runner = game().Player();
    EXPECT_FALSE(runner->isDead);
    EXPECT_FLOAT_EQ(runner->transform().position().x, game().currentCheckpoint.x);
    // 89 frames are just short of the 90 that make 1.5 s and two more go just past them, which
    // pins the resume from both sides.
    frames(89);
    EXPECT_EQ(game().State(), GameState::Waiting);
    frames(2);
    EXPECT_EQ(game().State(), GameState::Playing) << "play resumes 1.5 s after the continue";
    EXPECT_TRUE(shown(menu().GUI));
}

// The key stays down from its first press through the death and the continue. The runner must
// stand still until the key has been released and pressed again.
TEST_F(LevelMenus, AMoveKeyHeldThroughADeathWaitsForAFreshPressAfterTheContinue) {
    startLevel();
    auto& input = engine::Input::of(engine);
    input.queueKey(engine::Key::Right, true);
    frames(30);
    const Player* runner = game().Player();
    ASSERT_GT(runner->velocity.x, 1) << "the runner runs while Right is held";
    dieWith(150, 2);  // a life in stock: the continue comes at once
    until([&] { return game().State() == GameState::Playing; }, 300);
    ASSERT_EQ(game().State(), GameState::Playing);
    const float at = runner->transform().position().x;
    // A full second with the key held, long enough for a runner that still obeyed it to leave the
    // 0.01 tolerance.
    frames(60);
    EXPECT_NEAR(runner->transform().position().x, at, 0.01f) << "Right, still held, does not walk it back";
    input.queueKey(engine::Key::Right, false);
    // Lets a frame see the key up; the press that follows then counts as a new one.
    frames(1);
    input.queueKey(engine::Key::Right, true);
    frames(30);
    EXPECT_GT(runner->transform().position().x, at + 1) << "a fresh press runs again";
}

// Tests the exact boundary: 100 coins against a price of 100 must leave the button usable. No
// lives are given, so the offer stays open to be looked at.
TEST_F(LevelMenus, TheCoinButtonIsOffOnlyWhenTheCoinsFallShort) {
    startLevel();
    game().continueCoinCost = 100;
    dieWith(100, 0);
    frames(61);
    EXPECT_TRUE(menu().SaveMe->GetComponent<Menu_AskSaveMe>()->btnSaveByCoin->interactable);
}

// Leaving during play takes one life, 5 to 4, even with two presses. A finished level or unlimited
// lives leave the 5 alone.
TEST_F(LevelMenus, HomeCostsALifeOnlyFromAnUnfinishedLevelAndOnlyOnce) {
    struct Row {
        const char* what;
        GameState state;
        bool noLimitLife;
        int livesAfter;
    } rows[] = {
        {"playing", GameState::Playing, false, 4},
        {"finished", GameState::Finish, false, 5},
        {"unlimited lives", GameState::Playing, true, 5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        startLevel();
        GlobalValue::SaveLives(5);
        game().State(r.state);
        // Set after startLevel() because the flag belongs to the level that is running now.
        LevelMapType::Instance->playerNoLimitLife = r.noLimitLife;
        menu().HomeScene();
        menu().HomeScene();  // a second press while loading
        EXPECT_TRUE(shown(menu().Loading));
        EXPECT_EQ(GlobalValue::SaveLives(), r.livesAfter);
        EXPECT_EQ(menu().openPanel(), "Loading");
        frames(3);
        EXPECT_EQ(engine.activeScene().name(), "MainMenu");
    }
}

// Collects the texts the loading screen goes through, leaving out repeats, until the scene switch.
TEST_F(LevelMenus, TheLoadingScreenShowsWholePercentages) {
    startLevel();
    menu().RestartGame();
    std::vector<std::string> seen;
    // A Ref turns empty when its text goes away with the old scene. The loop tests it on every
    // pass and so ends before reading a text that is gone.
    engine::Ref<engine::Text> percent = menu().progressText;
    ASSERT_TRUE(percent);
    for (int i = 0; i < 10 && percent; ++i) {
        if (seen.empty() || seen.back() != percent->text) seen.push_back(percent->text);
        frames(1);
    }
    // The loader reports 0, then 0.5 (over 0.9: 55 %), then switches scenes.
    EXPECT_EQ(seen, (std::vector<std::string>{"0%", "55%"}));
}

// The load is measured against 0.9 and cut down, not rounded: 0.45 / 0.9 gives 50 %, 0.5 / 0.9 is
// 55.6 and shows 55, 0.89 / 0.9 is 98.9 and shows 98. Values outside the range are held at 0 and
// 100.
TEST(LoadingText, ShowsTheShareOfTheLoadAsAWholePercentage) {
    struct Row {
        float progress;
        const char* text;
    };
    for (Row r : {Row{0, "0%"}, Row{0.45f, "50%"}, Row{0.5f, "55%"}, Row{0.89f, "98%"}, Row{0.9f, "100%"}, Row{1, "100%"},
                  Row{-0.1f, "0%"}})
        EXPECT_EQ(LoadingText(r.progress), r.text) << r.progress;
}

// The first NextLevel() raises both numbers from 1 to 2. A second one that counted would make them
// 3, and the restart must not interfere with the load under way.
TEST_F(LevelMenus, NextAndRestartIgnoreASecondPressWhileLoading) {
    startLevel();
    GlobalValue::LevelHighest(1);
    game().GameFinish();
    menu().NextLevel();
    menu().NextLevel();
    menu().RestartGame();
    EXPECT_EQ(GlobalValue::LevelHighest(), 2);
    EXPECT_EQ(GlobalValue::levelPlaying, 2);
}

// Scrolls 1 and 3 are collected and 2 is not, so the reveal has to open the right slots rather
// than the first two. The buttons appear after it.
TEST_F(LevelMenus, TheFinishPanelRevealsCollectedScrollsThenItsButtons) {
    startLevel();
    GlobalValue::SetScrollLevelAte(1);
    GlobalValue::SetScrollLevelAte(3);
    game().GameFinish();
    // The panel comes 2 s after the finish, then 0.2 s after the interstitial request.
    EXPECT_NEAR(until([&] { return shown(menu().GameFinish); }), 133, 2);
    ASSERT_TRUE(shown(menu().GameFinish));
    // Looks the slot up anew on each call and reads the scroll's own active flag, whatever its
    // parents' state.
    auto scroll = [&](int i) { return find(("GameFinish/Panel/Scrolls/Slot" + std::to_string(i) + "/Scroll").c_str()).activeSelf(); };
    auto buttons = [&] { return find("GameFinish/Panel/Buttons").activeSelf(); };
    EXPECT_FALSE(scroll(1));
    EXPECT_FALSE(buttons()) << "the buttons wait for the reveal";
    frames(31);  // 0.5 s, from the panel's first frame
    EXPECT_TRUE(scroll(1));
    EXPECT_FALSE(scroll(3));
    // This makes 91 frames, about 1.5 s: slot 3 is open, slot 2 has been passed over, and the
    // buttons are still to come.
    frames(60);
    EXPECT_FALSE(scroll(2));
    EXPECT_TRUE(scroll(3));
    EXPECT_FALSE(buttons());
    frames(60);
    EXPECT_TRUE(buttons());
    EXPECT_FALSE(scroll(2));
    // No Level Map 2 in this build's resources yet, or one: "Next" follows the resource.
    EXPECT_EQ(find("GameFinish/Panel/Buttons/Next").activeSelf(),
              engine::Resources::resolve(LevelManager::LevelMapPath(2)).has_value());
    EXPECT_EQ(menu().openPanel(), "GameFinish");
}

// A level with forceLoadScene set leaves for sceneName when it is finished, in place of showing
// the finish panel. The story scene then has up to a minute of frames to reach the home screen by
// itself.
TEST_F(LevelMenus, TheLastLevelGoesOnToTheClosingStoryAndItToTheHomeScreen) {
    startLevel();
    LevelMapType* level = LevelMapType::Instance.get();
    ASSERT_NE(level, nullptr);
    level->forceLoadScene = true;
    level->sceneName = "story end game";
    game().GameFinish();
    // Makes a condition for until() out of a scene name. The name is captured as a pointer, which
    // is fine for the string literals passed here.
    auto in = [&](const char* scene) { return [this, scene] { return engine.activeScene().name() == scene; }; };
    until(in("story end game"), 400);
    ASSERT_EQ(engine.activeScene().name(), "story end game");
    EXPECT_FALSE(MenuManager::Instance) << "no finish panel on the way";
    until(in("MainMenu"), 60 * 60);
    EXPECT_EQ(engine.activeScene().name(), "MainMenu");
}

// Stored values reach the display on the next frame, so the dart count is read after one. The
// limit is 6: at 5 the text keeps its normal colour, and at 6 its green part falls below 0.5.
TEST_F(LevelMenus, TheHudCountsAndTurnsTheDartsRedAtTheLimit) {
    startLevel();
    GlobalValue::SavedCoins(250);
    GlobalValue::SaveLives(4);
    game().AddPoint(42);
    for (int darts : {5, 6}) {
        GlobalValue::Bullets(darts);
        frames(1);
        EXPECT_EQ(textOf(find("GUI/Darts/Count")), std::to_string(darts) + "/6");
        const engine::Color c = find("GUI/Darts/Count").GetComponent<engine::Text>()->color;
        EXPECT_EQ(c.g < 0.5f, darts == 6) << "red exactly at the limit";
    }
    EXPECT_EQ(textOf(find("GUI/Coins/Count")), "250");
    EXPECT_EQ(textOf(find("GUI/Lives/Count")), "4");
    // The score is padded with zeros to seven digits.
    EXPECT_EQ(textOf(find("GUI/Score")), "0000042");
}

}  // namespace
}  // namespace game
