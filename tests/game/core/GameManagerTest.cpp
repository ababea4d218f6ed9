/*
 * Drives the level controller through its states (menu, playing, waiting on a continue offer,
 * dead, finished) in a small built scene. Tests call the controller or move the character, advance
 * frames, then read the state, the stored progress and the counts kept by a listener. Saved coins,
 * lives and attempts live in static accessors, so table rows set them again before acting. Later
 * tests cover checkpoints, music choice, broadcasts, key shortcuts, the finish flag and the start
 * panel.
 */
#include "game/core/GameManager.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "engine/audio/AudioClip.hpp"
#include "engine/content/ProjectSettings.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Body.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/core/DefaultValue.hpp"
#include "game/core/FreshProgressTest.hpp"
#include "game/core/GameFinishFlag.hpp"
#include "game/core/GlobalValue.hpp"
#include "game/core/IListener.hpp"
#include "game/core/LevelLimits.hpp"
#include "game/player/Controller2D.hpp"
#include "game/player/Player.hpp"
#include "game/ui/MenuManager.hpp"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

// Counts accumulate for the life of the fixture, so a test that reports more than once sets the
// count it checks back to zero first.
class ListenerProbe : public engine::Component, public IListener {
public:
    int play = 0, success = 0, gameOver = 0, respawn = 0;
    void IPlay() override { ++play; }
    void ISuccess() override { ++success; }
    void IGameOver() override { ++gameOver; }
    void IOnRespawn() override { ++respawn; }
};

// A listener that switches another object off when the level starts.
class Switcher : public engine::Component, public IListener {
public:
    engine::Ref<engine::SceneObject> target;
    void IPlay() override {
        if (auto* t = target.get()) t->SetActive(false);
    }
};

// A small level: ground from x -20 to 20 with its top at y 0, a platform at y 4, the character
// standing at (2, 0), and the level controller with a listener on its object.
class GameManagerTest : public testsupport::FreshProgressTest {
protected:
    GameManagerTest() {
        const auto& project = engine::ProjectSettings::active();
        // Positions are centres: a box 1 high at y -0.5 has its top at 0, and the platform at y
        // 3.5 has its top at 4 and spans x -12 to -8. The checkpoint rows depend on these edges.
        box("Ground", {0, -0.5f}, {40, 1}, "Ground");
        box("Platform", {-10, 3.5f}, {4, 1}, "Platform");

        engine::SceneObject& hero = object("Hero");
        hero.tag = "Player";
        hero.layer = project.layer("Player");
        hero.transform().setPosition({2, 0, 0});
        auto* collider = hero.AddComponent<engine::BoxCollider>();
        collider->setSize({0.8f, 1.2f});
        // Half the height of 1.2, so the bottom of the collider sits at the object's position and
        // a hero placed at y 0 stands on the ground.
        collider->setOffset({0, 0.6f});
        hero.AddComponent<engine::Body>()->bodyType = engine::BodyType::Kinematic;
        hero.AddComponent<Controller2D>()->collisionMask = project.mask({"Ground", "Platform"});
        player = hero.AddComponent<Player>();
        player->maxHealth = 3;

        engine::SceneObject& level = object("Level");
        manager = level.AddComponent<GameManager>();
        manager->groundLayer = project.mask({"Ground", "Platform"});
        probe = level.AddComponent<ListenerProbe>();
        // One frame runs before the test body, so what the tests see first is a level already past
        // its first update.
        frames(1);
    }

    // Builds a static collider without a Body. The reference lets a caller add what else it needs,
    // as the finish flag test does with a trigger and a Body.
    engine::SceneObject& box(const char* name, Vec2 centre, Vec2 size, const char* layer) {
        engine::SceneObject& o = object(name);
        o.layer = engine::ProjectSettings::active().layer(layer);
        o.transform().setPosition({centre.x, centre.y, 0});
        o.AddComponent<engine::BoxCollider>()->setSize(size);
        return o;
    }

    void play() {
        manager->StartGame();
        frames(1);
    }
    // Counts 60 frames to the second. Adding 0.5 rounds to the nearest frame, so a product that
    // lands just under a whole number does not lose one: 1.9 gives 114 frames.
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

    Player* player = nullptr;
    GameManager* manager = nullptr;
    ListenerProbe* probe = nullptr;
};

TEST_F(GameManagerTest, CreationFindsTheCharacterAndStartsInMenuWithTheCheckpointAtTheStart) {
    EXPECT_EQ(GameManager::Instance.get(), manager);
    EXPECT_EQ(manager->Player(), player);
    EXPECT_EQ(manager->State(), GameState::Menu);
    EXPECT_EQ(manager->currentCheckpoint, (Vec2{2, 0}));
}

TEST_F(GameManagerTest, StartGamePlaysAndBroadcastsIPlay) {
    play();
    EXPECT_EQ(manager->State(), GameState::Playing);
    EXPECT_EQ(probe->play, 1);
    EXPECT_TRUE(player->isPlaying);
}

// What one death report does, by stored coins (the continue price is 100), lives in stock, the
// state it arrives in and whether it forces the game over. Lives are the continue offer's business:
// they never change what the controller itself decides.
TEST_F(GameManagerTest, GameOverTable) {
    struct Row {
        int coins, lives;
        GameState before;
        bool force;
        GameState after;
        int attempts, gameOverBroadcasts;
    };
    // The price is inclusive: 100 coins open the offer and 99 do not. An attempt is counted on
    // leaving Playing, so a forced game over from Waiting broadcasts but adds none, the death
    // having been counted earlier. Dead and Finish are final for a report, forced or not.
    const Row rows[] = {
        {150, 0, GameState::Playing, false, GameState::Waiting, 1, 0},
        {150, 3, GameState::Playing, false, GameState::Waiting, 1, 0},
        {100, 0, GameState::Playing, false, GameState::Waiting, 1, 0},
        {99, 3, GameState::Playing, false, GameState::Dead, 1, 1},
        {50, 3, GameState::Playing, false, GameState::Dead, 1, 1},
        {150, 0, GameState::Playing, true, GameState::Dead, 1, 1},
        {150, 0, GameState::Waiting, false, GameState::Waiting, 0, 0},
        {150, 0, GameState::Waiting, true, GameState::Dead, 0, 1},
        {150, 0, GameState::Dead, false, GameState::Dead, 0, 0},
        {50, 0, GameState::Dead, true, GameState::Dead, 0, 0},
        {50, 0, GameState::Finish, false, GameState::Finish, 0, 0},
        {50, 0, GameState::Finish, true, GameState::Finish, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "coins " << r.coins << ", lives " << r.lives << ", from "
                                        << toString(r.before) << (r.force ? ", forced" : ""));
        // These accessors are overloaded: with an argument they write, without one they read.
        GlobalValue::SavedCoins(r.coins);
        GlobalValue::SaveLives(r.lives);
        GlobalValue::Attempt(0);
        probe->gameOver = 0;
        // Setting the state directly lets a row begin in Waiting, Dead or Finish without playing
        // up to it, and undoes what the previous row left.
        manager->State(r.before);
        manager->GameOver(r.force);
        EXPECT_EQ(manager->State(), r.after);
        EXPECT_EQ(GlobalValue::Attempt(), r.attempts);
        EXPECT_EQ(probe->gameOver, r.gameOverBroadcasts);
        EXPECT_EQ(GlobalValue::SaveLives(), r.lives) << "the controller takes no life";
        EXPECT_EQ(GlobalValue::SavedCoins(), r.coins) << "the controller takes no coins";
    }
}

TEST_F(GameManagerTest, ADeathKillsTheCharacterOnBothRoads) {
    // 150 coins lead to the continue offer and 50 to the final game over. The character has to die
    // either way.
    for (int coins : {150, 50}) {
        SCOPED_TRACE(coins);
        GlobalValue::SavedCoins(coins);
        // The first pass leaves the character dead, so it is revived before play starts again.
        player->RespawnAt({2, 0});
        play();
        ASSERT_TRUE(player->isPlaying);
        manager->GameOver(false);
        EXPECT_TRUE(player->isDead);
        EXPECT_FALSE(player->isPlaying);
    }
}

TEST_F(GameManagerTest, TwoDeathsInOneFrameCountOneAttempt) {
    for (int coins : {150, 50}) {
        SCOPED_TRACE(coins);
        GlobalValue::SavedCoins(coins);
        GlobalValue::Attempt(0);
        probe->gameOver = 0;
        play();
        // The first report moves the state out of Playing to Waiting or Dead. The second then
        // finds a state in which an unforced report does nothing, and that is what keeps the
        // attempt count at 1.
        manager->GameOver(false);  // health ran out
        manager->GameOver(false);  // and a "DeadZone" in the same frame
        EXPECT_EQ(GlobalValue::Attempt(), 1);
        EXPECT_EQ(manager->State(), coins >= 100 ? GameState::Waiting : GameState::Dead);
        EXPECT_EQ(probe->gameOver, coins >= 100 ? 0 : 1);
    }
}

TEST_F(GameManagerTest, PayingTheContinueRespawnsAtTheCheckpointAndResumesAfterOneAndAHalfSeconds) {
    GlobalValue::SavedCoins(150);
    play();
    // The checkpoint differs from the start at (2, 0), so the respawn position below shows which
    // of the two was used.
    manager->SaveCheckPoint({6, 0});
    manager->GameOver(false);
    ASSERT_EQ(manager->State(), GameState::Waiting);
    // What the continue offer does when the player pays.
    GlobalValue::SavedCoins(GlobalValue::SavedCoins() - manager->continueCoinCost);
    // Continue() takes no payment itself. The 50 coins left are 150 less the 100 subtracted just
    // above.
    manager->Continue();
    EXPECT_EQ(GlobalValue::SavedCoins(), 50);
    EXPECT_EQ(probe->respawn, 1);
    EXPECT_EQ(player->transform().position().xy(), (Vec2{6, 0}));
    EXPECT_FALSE(player->isDead);
    EXPECT_EQ(player->Health, 3);
    // 84 frames is still short of the 1.5 second mark. The 12 more below bring the total to 96, or
    // 1.6 seconds, which is past it.
    seconds(1.4f);
    EXPECT_EQ(manager->State(), GameState::Waiting);
    seconds(0.2f);
    EXPECT_EQ(manager->State(), GameState::Playing);
    EXPECT_TRUE(player->isPlaying);
}

TEST_F(GameManagerTest, TheContinueRoutineLeavesAFinishOrAGameOverAlone) {
    struct Row {
        const char* what;
        void (*during)(GameManager&);
        GameState expected;
    };
    const Row rows[] = {
        {"finished", [](GameManager& m) { m.GameFinish(); }, GameState::Finish},
        {"offer timed out", [](GameManager& m) { m.GameOver(true); }, GameState::Dead},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        GlobalValue::SavedCoins(150);
        play();
        manager->GameOver(false);
        manager->Continue();
        // The interruption falls inside the 1.5 second wait. The later 1.5 seconds bring the total
        // to 2.0, well past the moment at which play would have resumed and overwritten the new
        // state.
        seconds(0.5f);
        r.during(*manager);
        seconds(1.5f);
        EXPECT_EQ(manager->State(), r.expected);
    }
}

TEST_F(GameManagerTest, ADeathWhileWaitingAfterAContinueCountsWhenPlayResumes) {
    // The lower limit is y -10, so the second row's position at y -30 counts as below the level.
    object("Limits").AddComponent<LevelLimits>()->_min = {-50, -10};
    struct Row {
        const char* what;
        void (*during)(Player&);
    };
    const Row rows[] = {
        {"health ran out", [](Player& p) { p.Health = 0; }},
        {"below the level", [](Player& p) { p.transform().setPosition({2, -30, 0}); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        GlobalValue::SavedCoins(150);
        GlobalValue::Attempt(0);
        // Waiting is set directly, with no death reported, so the attempt count is still 0 when
        // the character dies during the wait.
        manager->State(GameState::Waiting);  // the offer was open and the player paid
        manager->Continue();
        seconds(0.5f);
        r.during(*player);
        manager->GameOver(false);
        EXPECT_EQ(manager->State(), GameState::Waiting);
        EXPECT_EQ(GlobalValue::Attempt(), 0) << "while waiting a report counts nothing";
        // The total is now 1.7 seconds, so play has resumed and the death has been reported from
        // Playing. With 150 coins that leads back to Waiting, the same state as before, so the
        // attempt count of 1 is what shows the round trip.
        seconds(1.2f);
        EXPECT_EQ(manager->State(), GameState::Waiting) << "the death counts once play resumes";
        EXPECT_EQ(GlobalValue::Attempt(), 1);
        EXPECT_TRUE(player->isDead);
    }
}

TEST_F(GameManagerTest, TheLevelFinishesOnceAndNeverAfterAGameOver) {
    play();
    manager->GameFinish(0);
    // The level is already finished, so this second call must neither broadcast again nor put off
    // the finish by its own 2 seconds.
    manager->GameFinish(2);
    // The state changes inside the call. The delay holds back only the moment the character stops
    // playing, which is why that is checked a frame later.
    EXPECT_EQ(manager->State(), GameState::Finish);
    EXPECT_EQ(probe->success, 1);
    frames(1);
    EXPECT_FALSE(player->isPlaying) << "GameFinish() with no delay shows the finish on the next frame";
    manager->GameOver(false);
    EXPECT_EQ(manager->State(), GameState::Finish) << "a fall after the flag is no game over";

    // Forces the opposite order, a finish after a game over. The success count is cleared because
    // the first half of the test already raised it.
    manager->State(GameState::Dead);
    probe->success = 0;
    manager->GameFinish();
    EXPECT_EQ(manager->State(), GameState::Dead);
    EXPECT_EQ(probe->success, 0);
}

TEST_F(GameManagerTest, FinishDelayIsInSeconds) {
    play();
    manager->GameFinish(2);
    // 114 frames fall short of the 2 second delay, and the 12 added below make 126, just past it.
    // The character's isPlaying is what reveals the delay, since the state is Finish from the
    // start.
    seconds(1.9f);
    EXPECT_TRUE(player->isPlaying);
    seconds(0.2f);
    EXPECT_FALSE(player->isPlaying);
}

TEST_F(GameManagerTest, UnlockLevelRaisesOnlyTheNewestLevel) {
    struct Row {
        int playing, highest, after;
    };
    // The highest level goes up by one when the level being played equals it: 5 of 5 gives 6.
    // Replaying level 2 with 5 open changes nothing, and neither does -1, the value a fresh run
    // starts with.
    for (const Row& r : {Row{2, 5, 5}, Row{5, 5, 6}, Row{-1, 1, 1}, Row{1, 1, 2}}) {
        SCOPED_TRACE(testing::Message() << "level " << r.playing << ", highest " << r.highest);
        GlobalValue::levelPlaying = r.playing;
        GlobalValue::LevelHighest(r.highest);
        manager->UnlockLevel();
        EXPECT_EQ(GlobalValue::LevelHighest(), r.after);
    }
}

TEST_F(GameManagerTest, MusicIsChosenByBlocksOfTenLevels) {
    engine::SceneObject& audio = object("Sound");
    SoundManager* sound = audio.AddComponent<SoundManager>();
    auto clip = [](const char* name) {
        return engine::AudioClipRef(std::make_shared<engine::AudioClip>(name, std::vector<int16_t>(200)));
    };
    const std::vector<engine::AudioClipRef> three = {clip("a"), clip("b"), clip("c")};
    struct Row {
        int level;
        size_t clips, expected;
    };
    // The index is the level divided by 10, held within the list. Level 9 gives 0 and level 10
    // gives 1. Level 23 gives 2, but with two clips it stays on the last one, index 1. Level 99
    // gives 9, held to 2, and -1 uses the first clip.
    const Row rows[] = {{-1, 3, 0}, {1, 3, 0}, {9, 3, 0}, {10, 3, 1}, {19, 3, 1}, {23, 3, 2}, {23, 2, 1}, {99, 3, 2}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "level " << r.level << " with " << r.clips << " clips");
        // Replaces the controller's list with the first few clips, so a row does not inherit the
        // length of the one before.
        manager->backgroundMusics.assign(three.begin(), three.begin() + static_cast<long>(r.clips));
        GlobalValue::levelPlaying = r.level;
        manager->StartGame();
        EXPECT_EQ(sound->musicsGame, three[r.expected]);
    }
}

TEST_F(GameManagerTest, CheckpointsLandOnTheGroundBelowOrStayOverAPit) {
    struct Row {
        const char* what;
        Vec2 marker, expected;
    };
    // The marker at y 7 drops to the platform's top at 4 and the one at x 5 to the ground at 0.
    // The ground ends at x 20, so at x 30 there is nothing below and the marker is kept as it is.
    const Row rows[] = {
        {"3 units above the platform", {-10, 7}, {-10, 4}},
        {"above the ground", {5, 3}, {5, 0}},
        {"over a pit", {30, 3}, {30, 3}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        manager->PlaceCheckPoint(r.marker);
        EXPECT_NEAR(manager->currentCheckpoint.x, r.expected.x, 1e-4f);
        EXPECT_NEAR(manager->currentCheckpoint.y, r.expected.y, 1e-4f);
    }
}

TEST_F(GameManagerTest, TheBroadcastReachesListenersOnActiveObjectsOnly) {
    engine::SceneObject& off = object("Off");
    auto* onInactive = off.AddComponent<ListenerProbe>();
    off.SetActive(false);
    engine::SceneObject& parent = object("Parent");
    // The child itself is never switched off. It goes unreached because its parent is inactive, so
    // a listener's own flag is not enough to decide.
    auto* underInactive = object("Child", &parent).AddComponent<ListenerProbe>();
    parent.SetActive(false);
    engine::SceneObject& disabled = object("Disabled");
    auto* disabledProbe = disabled.AddComponent<ListenerProbe>();
    disabledProbe->setEnabled(false);
    // Made after the switcher, which runs first and turns it off.
    engine::SceneObject& late = object("Late");
    object("Switcher").AddComponent<Switcher>()->target = &late;
    auto* switchedOff = late.AddComponent<ListenerProbe>();

    // Broadcasting directly leaves the state alone. Play was not started in this test, so the
    // counts begin at 0.
    manager->Broadcast(&IListener::IPlay);
    EXPECT_EQ(probe->play, 1);
    EXPECT_EQ(disabledProbe->play, 1) << "disabled components are reached";
    EXPECT_EQ(onInactive->play, 0);
    EXPECT_EQ(underInactive->play, 0);
    EXPECT_EQ(switchedOff->play, 0) << "switched off by an earlier listener";

    off.SetActive(true);
    auto* fresh = object("Fresh").AddComponent<ListenerProbe>();
    manager->Broadcast(&IListener::IPlay);
    EXPECT_EQ(onInactive->play, 1) << "nothing is cached: a re-activated listener is reached";
    EXPECT_EQ(fresh->play, 1);
}

TEST_F(GameManagerTest, AddBulletRespectsUnlimitedDarts) {
    GlobalValue::Bullets(2);
    // 2 + 3 = 5 stays under the limit of 6 that the fixture sets, so the read returns the stored
    // sum unclamped.
    manager->AddBullet(3);
    EXPECT_EQ(GlobalValue::Bullets(), 5);

    object("Defaults").AddComponent<DefaultValue>()->defaultBulletMax = true;
    engine::LogCapture log;
    // With unlimited darts the call logs a warning and leaves the stored count at 5.
    manager->AddBullet(1);
    EXPECT_EQ(GlobalValue::Bullets(), 5);
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "NO LIMIT BULLET"), 1);
}

TEST_F(GameManagerTest, ResetCheckPointRestoresPointsOnlyWhenSet) {
    manager->Point(40);
    // No checkpoint points have been saved, so neither the points nor the state move. Once 12 is
    // saved, the same call restores it and also switches the state to Playing.
    manager->ResetCheckPoint();
    EXPECT_EQ(manager->Point(), 40);
    EXPECT_EQ(manager->State(), GameState::Menu);
    manager->savePointCheckPoint = 12;
    manager->ResetCheckPoint();
    EXPECT_EQ(manager->Point(), 12);
    EXPECT_EQ(manager->State(), GameState::Playing);
}

TEST_F(GameManagerTest, DeveloperShortcutsNeedLeftControl) {
    engine::Input& input = engine::Input::of(engine);
    // All the keys go down together and stay down for one frame, so a combination is seen as held.
    // The release gets its own frame, so no key is still down when the next press begins.
    auto press = [&](std::initializer_list<engine::Key> keys) {
        for (engine::Key k : keys) input.queueKey(k, true, engine::Input::Source::Script);
        frames(1);
        for (engine::Key k : keys) input.queueKey(k, false, engine::Input::Source::Script);
        frames(1);
    };
    GlobalValue::SavedCoins(10);
    GlobalValue::SaveLives(2);
    press({engine::Key::G});
    press({engine::Key::L});
    EXPECT_EQ(GlobalValue::SavedCoins(), 10);
    EXPECT_EQ(GlobalValue::SaveLives(), 2);
    press({engine::Key::LeftControl, engine::Key::G});
    press({engine::Key::LeftControl, engine::Key::L});
    // The shortcuts add to what is stored: 10 + 999999 coins and 2 + 999 lives.
    EXPECT_EQ(GlobalValue::SavedCoins(), 1000009);
    EXPECT_EQ(GlobalValue::SaveLives(), 1001);
    // Only 5 below the largest int, so adding the same 999999 would overflow without the clamp.
    GlobalValue::SavedCoins(INT_MAX - 5);
    press({engine::Key::LeftControl, engine::Key::G});
    EXPECT_EQ(GlobalValue::SavedCoins(), INT_MAX) << "saturates instead of wrapping";
}

TEST_F(GameManagerTest, TheFinishFlagFiresOnceForTheCharacterOnly) {
    engine::SceneObject& flag = box("Flag", {12, 0.5f}, {1, 2}, "Default");
    flag.GetComponent<engine::BoxCollider>()->isTrigger = true;
    flag.AddComponent<GameFinishFlag>();
    engine::SceneObject& stranger = box("Stranger", {8, 0.5f}, {1, 1}, "Default");
    stranger.AddComponent<engine::Body>()->bodyType = engine::BodyType::Kinematic;
    play();
    // Moves an object into the flag for three frames and back out for three. Leaving again makes
    // the next visit a new entry, and the frames give the physics time to notice both.
    auto enter = [&](engine::SceneObject& who, Vec3 at) {
        Vec3 away = who.transform().position();
        who.transform().setPosition(at);
        frames(3);
        who.transform().setPosition(away);
        frames(3);
    };
    enter(stranger, {12, 0.5f, 0});
    EXPECT_EQ(manager->State(), GameState::Playing) << "only the character finishes";

    manager->State(GameState::Dead);
    enter(player->sceneObject(), {12, 0, 0});
    EXPECT_EQ(manager->State(), GameState::Dead) << "a game over stands";
    // The visit during a game over must not use the flag up, or the real finish below could not
    // fire.
    ASSERT_NE(flag.GetComponent<GameFinishFlag>(), nullptr);

    manager->State(GameState::Playing);
    enter(player->sceneObject(), {12, 0, 0});
    EXPECT_EQ(manager->State(), GameState::Finish);
    EXPECT_EQ(probe->success, 1);
    EXPECT_EQ(flag.GetComponent<GameFinishFlag>(), nullptr) << "removed, so it cannot fire again";
}

TEST_F(GameManagerTest, TheStartPanelStartsPlayTwoSecondsAfterLoad) {
    for (bool hideGUI : {false, true}) {
        SCOPED_TRACE(hideGUI ? "HUD hidden" : "HUD shown");
        // The first pass ends in Playing, so the second has to be put back in the menu.
        manager->State(GameState::Menu);
        manager->hideGUI = hideGUI;
        engine::SceneObject& start = object("Start");
        engine::SceneObject& hud = object("HUD");
        auto* menu = object("Menus").AddComponent<MenuManager>();
        menu->Startmenu = &start;
        menu->GUI = &hud;
        // This frame lets the new menu set up its panels: start panel shown, HUD hidden, even when
        // the HUD is to be shown later.
        frames(1);
        EXPECT_TRUE(start.activeSelf());
        EXPECT_FALSE(hud.activeSelf());
        // With the frame above this makes 115 frames, under 2 seconds. The 12 that follow make
        // 127, just over.
        seconds(1.9f);
        EXPECT_EQ(manager->State(), GameState::Menu);
        EXPECT_TRUE(start.activeSelf());
        seconds(0.2f);
        EXPECT_EQ(manager->State(), GameState::Playing);
        EXPECT_FALSE(start.activeSelf());
        EXPECT_EQ(hud.activeSelf(), !hideGUI);
        // The next pass builds its own panels and menu, so the old menu is removed to leave a
        // single one running.
        engine.Destroy(&start);
        engine.Destroy(&hud);
        engine.Destroy(&menu->sceneObject());
    }
}

}  // namespace
}  // namespace game
