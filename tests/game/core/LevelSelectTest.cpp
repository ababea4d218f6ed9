// The level map's buttons, pages and world buttons, and the level button's road into a level.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "engine/content/SceneManager.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Widget.hpp"
#include "game/core/FreshProgressTest.hpp"
#include "game/core/GlobalValue.hpp"
#include "game/core/MainMenu_Level.hpp"
#include "game/core/MainMenu_World.hpp"
#include "game/core/MapControllerUI.hpp"
#include "game/core/OpenScene.hpp"
#include "game/ui/MainMenuHomeScene.hpp"

namespace game {
namespace {

using engine::SceneObject;

// Builds the level map's widgets by hand, without a scene file, and wires the references a scene
// would fill in.
class LevelSelectTest : public testsupport::FreshProgressTest {
protected:
    SceneObject& child(SceneObject& parent, const char* name) { return object(name, &parent); }
    // An unset reference counts as hidden. activeSelf() is the object's own flag and ignores its
    // parents, so a star can count as shown inside a hidden group.
    bool shown(const engine::Ref<SceneObject>& o) { return o && o->activeSelf(); }

    // The fields are filled before any frame runs, so callers can set the saved progress, call
    // this, and let one frame give the button its look.
    MainMenu_Level& levelButton(int level, bool disableStars = false) {
        SceneObject& o = object("Level");
        o.AddComponent<engine::Button>();
        auto* b = o.AddComponent<MainMenu_Level>();
        b->levelNumber = level;
        b->disableStarGroup = disableStars;
        b->imgLock = &child(o, "Lock");
        b->imgOpen = &child(o, "Open");
        b->imgPass = &child(o, "Pass");
        b->TextLevel = child(o, "Number").AddComponent<engine::Text>();
        SceneObject& group = child(o, "Stars");
        b->StarGroup = &group;
        b->Star1 = &child(group, "1");
        b->Star2 = &child(group, "2");
        b->Star3 = &child(group, "3");
        return *b;
    }
};

// The look follows from comparing the level with the highest one reached: above it is locked,
// equal is open, below is passed. Level 2 at highest 1 is locked, level 3 at 3 is open and level 1
// at 3 is passed. The star group depends on collected scrolls and disableStars, not on the lock:
// the last row is locked and still shows it.
TEST_F(LevelSelectTest, LevelButtonLooks) {
    struct Row {
        int level, highest;
        std::set<int> scrolls;
        bool disableStars;
        bool interactable, lock, open, pass, group;
    };
    const Row rows[] = {
        {1, 1, {}, false, true, false, true, false, false},   {2, 1, {}, false, false, true, false, false, false},
        {1, 3, {1, 3}, false, true, false, false, true, true}, {3, 3, {}, false, true, false, true, false, false},
        {1, 3, {1, 3}, true, true, false, false, true, false}, {2, 1, {1}, false, false, true, false, false, true},
    };
    for (const Row& r : rows) {
        // Scrolls saved by the previous row would light stars in this one.
        store().deleteAll();
        GlobalValue::LevelHighest(r.highest);
        for (int s : r.scrolls) store().setInt(GlobalValue::ScrollKey(r.level, s), 1);
        MainMenu_Level& b = levelButton(r.level, r.disableStars);
        frames(1);
        const std::string what = std::to_string(r.level) + " at " + std::to_string(r.highest) + (r.disableStars ? " no stars" : "");
        EXPECT_EQ(b.GetComponent<engine::Button>()->interactable, r.interactable) << what;
        EXPECT_EQ(shown(b.imgLock), r.lock) << what;
        EXPECT_EQ(shown(b.imgOpen), r.open) << what;
        EXPECT_EQ(shown(b.imgPass), r.pass) << what;
        EXPECT_EQ(shown(b.StarGroup), r.group) << what;
        EXPECT_EQ(b.TextLevel->sceneObject().activeSelf(), !r.lock) << what;
        // A locked button hides its number, so the text is compared just for the rows that show
        // it.
        if (!r.lock) {
            EXPECT_EQ(b.TextLevel->text, std::to_string(r.level)) << what;
        }
        // Holds for the row with disableStars too: the group is hidden there, but the star's own
        // flag is still set.
        EXPECT_EQ(shown(b.Star1), r.scrolls.count(1) == 1) << what;
        // No row collects scroll 2, so the middle star must stay dark even between two lit ones.
        EXPECT_EQ(shown(b.Star2), false) << what;
        EXPECT_EQ(shown(b.Star3), r.scrolls.count(3) == 1) << what;
        engine.Destroy(&b.sceneObject());
    }
}

class MapTest : public LevelSelectTest {
protected:
    // The object is inactive while it is put together, so the map cannot open before its strip,
    // dots and buttons are assigned. show() then activates it, and the tests can read the opening
    // page right away.
    MapControllerUI& map() {
        SceneObject& o = object("Map");
        o.SetActive(false);
        auto* m = o.AddComponent<MapControllerUI>();
        m->BlockLevel = child(o, "Strip").AddComponent<engine::Widget>();
        for (int i = 0; i < 3; ++i) {
            SceneObject& dot = child(o, "Dot");
            dot.AddComponent<engine::Widget>();
            m->Dots.push_back(dot.AddComponent<engine::Image>());
        }
        m->btnNext = child(o, "Next").AddComponent<engine::Button>();
        m->btnPre = child(o, "Pre").AddComponent<engine::Button>();
        return *m;
    }
    void show(MapControllerUI& m) { m.sceneObject().SetActive(true); }
};

// The expected pages match highest / 10, capped at the last page: 9 gives 0, 10 and 11 give 1, and
// 30 would give 3 but stops at 2. A page is 720 wide and the strip moves left, so page 2 puts it
// at -1440.
TEST_F(MapTest, OpensOnThePageOfTheNewestLevel) {
    const std::pair<int, int> rows[] = {{1, 0}, {9, 0}, {10, 1}, {11, 1}, {30, 2}, {9999, 2}};
    for (auto [highest, page] : rows) {
        // Written straight to the store, which lets a row use a number far beyond the levels on
        // the map, such as 9999.
        store().setInt("LevelHighest", highest);
        MapControllerUI& m = map();
        show(m);
        EXPECT_EQ(m.currentPos, page) << highest;
        EXPECT_FLOAT_EQ(m.newPosX, -720.0f * page) << highest;
        EXPECT_FLOAT_EQ(m.BlockLevel->anchoredPosition.x, -720.0f * page) << highest;
        // At either end the button that leads off the map is disabled, so page 0 has no way back
        // and page 2 no way on.
        EXPECT_EQ(m.btnPre->interactable, page > 0) << highest;
        EXPECT_EQ(m.btnNext->interactable, page < 2) << highest;
        for (int i = 0; i < 3; ++i) {
            const auto* dot = m.Dots[i].get();
            EXPECT_FLOAT_EQ(dot->GetComponent<engine::Widget>()->sizeDelta.x, i == page ? 38 : 28) << highest;
            EXPECT_FLOAT_EQ(dot->color.a, i == page ? 1 : 0.5f) << highest;
        }
        engine.Destroy(&m.sceneObject());
    }
}

// allowPressButton is the lock that makes one press turn one page: Next() clears it and the end of
// the turn sets it again. The frames between the steps give the turn time to finish.
TEST_F(MapTest, PagesTurnOnceAPressAndStopAtTheEdges) {
    MapControllerUI& m = map();
    show(m);
    m.Pre();  // first page: nothing to turn to
    frames(1);
    EXPECT_EQ(m.currentPos, 0);
    EXPECT_TRUE(m.allowPressButton);

    m.Next();
    m.Next();  // within the 0.1 s turn: ignored
    EXPECT_FALSE(m.allowPressButton);
    frames(8);
    EXPECT_EQ(m.currentPos, 1);
    EXPECT_FLOAT_EQ(m.BlockLevel->anchoredPosition.x, -720);
    EXPECT_TRUE(m.allowPressButton);

    // Takes a world number counted from 1, so 3 means page 2. It jumps at once: the strip is
    // checked without running a frame.
    m.SetCurrentWorld(3);
    EXPECT_EQ(m.currentPos, 2);
    EXPECT_FLOAT_EQ(m.BlockLevel->anchoredPosition.x, -1440);
    m.Next();  // last page
    frames(8);
    EXPECT_EQ(m.currentPos, 2);
    EXPECT_FLOAT_EQ(m.newPosX, -1440);
}

// Hiding the object stops the routine that would have released the lock, so showing it has to
// allow presses again. The last check expects page 1 and not 2, so the interrupted turn does not
// add to the later one.
TEST_F(MapTest, HidingTheMapMidTurnCannotLockIt) {
    MapControllerUI& m = map();
    show(m);
    m.Next();
    m.sceneObject().SetActive(false);  // ends the turn's routine
    frames(10);
    show(m);
    EXPECT_TRUE(m.allowPressButton);
    m.Next();
    frames(8);
    EXPECT_EQ(m.currentPos, 1);
}

TEST_F(MapTest, ASwipeTurnsThePage) {
    MapControllerUI& m = map();
    show(m);
    auto& input = engine::Input::of(engine);
    // Press and release are queued in separate frames. Dragging 400 to the left, from 900 to 500,
    // turns to the next page; the second drag of 40 is too short to turn anything.
    input.queuePointer(engine::PointerPhase::Down, engine::PointerDevice::mouse(), {900, 360});
    frames(1);
    input.queuePointer(engine::PointerPhase::Up, engine::PointerDevice::mouse(), {500, 360});
    frames(8);
    EXPECT_EQ(m.currentPos, 1);
    input.queuePointer(engine::PointerPhase::Down, engine::PointerDevice::mouse(), {500, 360});
    frames(1);
    input.queuePointer(engine::PointerPhase::Up, engine::PointerDevice::mouse(), {540, 360});  // too short
    frames(8);
    EXPECT_EQ(m.currentPos, 1);
}

// A world is locked while its number is above the one reached: with 2 reached, worlds 1 and 2 are
// open and 3 is locked. INT_MAX opens all three. The button must be pressable exactly when the
// lock is hidden.
TEST_F(LevelSelectTest, WorldButtonsOpenWithTheWorldReached) {
    const std::pair<int, std::vector<bool>> rows[] = {{1, {false, true, true}}, {2, {false, false, true}}, {INT_MAX, {false, false, false}}};
    for (const auto& [reached, locked] : rows) {
        store().setInt("WorldReached", reached);
        std::vector<MainMenu_World*> worlds;
        for (int w = 1; w <= 3; ++w) {
            SceneObject& o = object("World");
            o.AddComponent<engine::Button>();
            auto* world = o.AddComponent<MainMenu_World>();
            world->worldNumber = w;
            world->Locked = &child(o, "Lock");
            worlds.push_back(world);
        }
        frames(1);
        for (int w = 0; w < 3; ++w) {
            EXPECT_EQ(worlds[w]->Locked->activeSelf(), locked[w]) << reached << " world " << w + 1;
            EXPECT_EQ(worlds[w]->GetComponent<engine::Button>()->interactable, !locked[w]) << reached << " world " << w + 1;
            // The row's buttons are removed before the next row saves its own value and builds
            // three new ones.
            engine.Destroy(&worlds[w]->sceneObject());
        }
    }
}

// Over the real build list and level maps.
class LevelStartTest : public LevelSelectTest {
protected:
    // Builds a home scene with the panels that the start of a level switches between. The frame at
    // the end lets it start before a test presses a button.
    LevelStartTest() {
        SceneObject& o = object("Home");
        home = o.AddComponent<MainMenuHomeScene>();
        home->WorldsChoose = &child(o, "Worlds");
        home->LoadingScreen = &child(o, "Loading");
        home->noticePanel = &child(o, "Notice");
        home->noticeTxt = child(*home->noticePanel, "Text").AddComponent<engine::Text>();
        frames(1);
    }
    // Set in the constructor and owned by its object in the engine, so the fixture does not delete
    // it.
    MainMenuHomeScene* home;
};

// No frame runs after the first press, so its load is still pending for all that follows. Both
// levels are unlocked, which means the second button is refused because of that load and not
// because of a lock.
TEST_F(LevelStartTest, ALevelButtonStartsItsLevelOnceUntilTheLoadSwitches) {
    GlobalValue::LevelHighest(2);
    MainMenu_Level& one = levelButton(1);
    MainMenu_Level& two = levelButton(2);
    frames(1);
    one.LoadScene();
    EXPECT_EQ(GlobalValue::levelPlaying, 1);
    EXPECT_TRUE(home->isLoading());
    EXPECT_FALSE(home->WorldsChoose->activeSelf());
    EXPECT_TRUE(home->LoadingScreen->activeSelf());
    two.LoadScene();
    EXPECT_EQ(GlobalValue::levelPlaying, 1) << "a second press cannot change the level under the pending load";
    SceneObject& other = object("Other");
    other.AddComponent<OpenScene>()->sceneName = "MainMenu";
    // Opening a scene normally sets levelPlaying to -1, but while a load is pending it must leave
    // the level alone.
    other.GetComponent<OpenScene>()->Open();
    EXPECT_EQ(GlobalValue::levelPlaying, 1);
}

TEST_F(LevelStartTest, ALevelWithoutAMapShowsANoticeNamingIt) {
    // With 30 reached, level 29 is unlocked, so the press gets as far as looking for the map.
    GlobalValue::LevelHighest(30);
    MainMenu_Level& b = levelButton(29);
    frames(1);
    b.LoadScene();
    // The failed start leaves no level selected, so a later scene cannot pick up 29.
    EXPECT_EQ(GlobalValue::levelPlaying, -1);
    EXPECT_FALSE(home->isLoading());
    EXPECT_TRUE(home->noticePanel->activeSelf());
    EXPECT_NE(home->noticeTxt->text.find("Level Map 29"), std::string::npos) << home->noticeTxt->text;
}

TEST_F(LevelStartTest, OpenSceneClearsTheLevelAndAStorySceneThatIsMissingIsANotice) {
    // A leftover level from earlier play. It must be cleared even though the scene to open does
    // not exist and no load begins.
    GlobalValue::levelPlaying = 4;
    SceneObject& o = object("Open");
    auto* open = o.AddComponent<OpenScene>();
    open->sceneName = "no such story";
    open->Open();
    EXPECT_EQ(GlobalValue::levelPlaying, -1);
    EXPECT_FALSE(home->isLoading());
    EXPECT_TRUE(home->noticePanel->activeSelf());
}

}  // namespace
}  // namespace game
