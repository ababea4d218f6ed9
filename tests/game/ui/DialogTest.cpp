// Conversations in a level (trigger, manager, typed bubbles) and the story comic between scenes.
#include <gtest/gtest.h>

#include "engine/content/SceneManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/ui/Text.hpp"
#include "game/player/PlayerWorld.hpp"
#include "game/ui/DialogHandler.hpp"
#include "game/ui/DialogManager.hpp"
#include "game/ui/DialogUITrigger.hpp"
#include "game/ui/StoryComic.hpp"
#include "game/ui/TextTyper.hpp"

namespace game {
namespace {

using engine::SceneObject;

// Builds a conversation whose speakers take turns, beginning on the left: "one" left, "two" right,
// "three" left. An empty list gives an empty conversation.
std::vector<Dialogs> lines(std::initializer_list<const char*> words) {
    std::vector<Dialogs> out;
    bool left = true;
    for (const char* w : words) {
        out.push_back({});
        out.back().messages = w;
        out.back().isLeftFirst = left;
        left = !left;
    }
    return out;
}

// A flat level with a character at the origin and a dialog manager wired by hand. Tests start a
// talk through trigger() and enter(), then step it with manager->Next() or run it out with
// talkThrough(). The pointers are borrowed from objects the engine holds.
class DialogTest : public playertest::PlayerWorld {
protected:
    DialogTest() {
        solid("Ground", {-50, -1}, {100, 1});
        player = &spawn({0, 0});
        SceneObject& ui = engine.createObject("Dialog");
        manager = ui.AddComponent<DialogManager>();
        manager->Panel = &engine.createObject("Panel", &ui);
        manager->Container = &engine.createObject("Bubbles", &ui);
        // Loops over the addresses of the manager's two fields, so the assignment at the end of
        // the body wires the left and then the right side.
        for (auto* side : {&manager->LeftDialog, &manager->RightDialog}) {
            SceneObject& bubble = engine.createObject("Bubble", &ui);
            bubble.SetActive(false);
            bubble.AddComponent<engine::Text>();
            bubble.AddComponent<TextTyper>();
            *side = &bubble;
        }
        // Comes last, so the level starts with the panel, the container and both bubbles already
        // in place.
        start();
    }
    // Makes a trigger at x = 10 with both camera limits off, so the talk begins directly on
    // enter() with no pan before it. The camera test switches the limits back on and derives its
    // expected numbers from that 10.
    DialogUITrigger& trigger(std::vector<Dialogs> first, std::vector<Dialogs> again = {}) {
        SceneObject& o = engine.createObject("Guide");
        o.transform().setPosition(engine::Vec3{10, 0, 0});
        auto* t = o.AddComponent<DialogUITrigger>();
        t->dialogs = std::move(first);
        t->talkAgainDialogs = std::move(again);
        t->setCameraLimitMin = false;
        t->setCameraLimitMax = false;
        return *t;
    }
    // Calls the handler directly with the character's collider. The character stays at the origin,
    // and a test can enter the same trigger again without walking out of it first.
    void enter(DialogUITrigger& t) { t.OnTriggerEnter2D(*player->GetComponent<engine::BoxCollider>()); }
    // Stops after ten presses, so a conversation that fails to end shows up as a failed
    // expectation and not as a hang. The two frames at the end cover the one-frame delay before
    // control returns.
    void talkThrough() {
        for (int i = 0; i < 10 && manager->isWorking; ++i) manager->Next();
        frames(2);
    }
    Player* player;
    DialogManager* manager;
    // Records from the start of the fixture, and its counts add up over a test: expectations on
    // "StartDialog" are totals so far, not talks since the last check.
    engine::LogCapture log;
};

TEST_F(DialogTest, ThreeLinesEndOnTheThirdNextAndControlComesBackAfterTheClosingPress) {
    DialogUITrigger& t = trigger(lines({"one", "two", "three"}));
    enter(t);
    EXPECT_TRUE(manager->isWorking);
    EXPECT_FALSE(player->isPlaying) << "the character takes no steering while talking";
    EXPECT_EQ(manager->shownLine(), 0);
    // Typing adds a letter a frame, so six frames are ample for the three letters of "one".
    frames(6);
    EXPECT_EQ(manager->shownText(), "one");
    manager->Next();
    manager->Next();
    EXPECT_EQ(manager->shownLine(), 2);
    EXPECT_TRUE(manager->isWorking);
    manager->Next();
    EXPECT_FALSE(manager->isWorking);
    EXPECT_EQ(log.count(engine::LogLevel::Info, "Finish Dialog"), 1);
    EXPECT_FALSE(player->isPlaying) << "the press that closed the talk is no jump";
    frames(1);
    EXPECT_TRUE(player->isPlaying);
    EXPECT_TRUE(t.isTakingFinish);
}

// Without canTalkAgain a second visit is silent; with it the later visit uses the second list. The
// log total of 3 is one talk from the first trigger and two from the second.
TEST_F(DialogTest, OnceUnlessItMayTalkAgain) {
    DialogUITrigger& once = trigger(lines({"hello"}));
    enter(once);
    talkThrough();
    // The first talk is already over here, so it is the trigger that refuses and not a busy
    // manager.
    enter(once);
    EXPECT_EQ(log.count(engine::LogLevel::Info, "StartDialog"), 1);

    DialogUITrigger& again = trigger(lines({"hello", "there"}), lines({"still here?"}));
    again.canTalkAgain = true;
    enter(again);
    EXPECT_EQ(manager->totalDialogs, 2);
    talkThrough();
    enter(again);
    EXPECT_EQ(manager->totalDialogs, 1) << "later visits play talkAgainDialogs";
    EXPECT_EQ(log.count(engine::LogLevel::Info, "StartDialog"), 3);
}

// The second trigger's line is neither started nor queued: the manager keeps the first trigger and
// its total of 2. The character has to stay stopped until that first talk ends.
TEST_F(DialogTest, ABusyManagerStartsNothingButTheCharacterStillStops) {
    DialogUITrigger& first = trigger(lines({"a", "b"}));
    DialogUITrigger& second = trigger(lines({"c"}));
    enter(first);
    enter(second);
    EXPECT_EQ(manager->currentTrigger.get(), &first);
    EXPECT_EQ(manager->totalDialogs, 2);
    EXPECT_FALSE(player->isPlaying);
    talkThrough();
    EXPECT_TRUE(player->isPlaying) << "the running conversation's end gives control back";
}

// With no lines the manager is idle again as soon as enter() returns, and control follows within
// two frames. The later trigger proves that the manager was not left stuck.
TEST_F(DialogTest, AnEmptyConversationEndsAndGivesControlBack) {
    DialogUITrigger& t = trigger({});
    enter(t);
    EXPECT_FALSE(manager->isWorking);
    frames(2);
    EXPECT_TRUE(player->isPlaying);
    DialogUITrigger& later = trigger(lines({"still works"}));
    enter(later);
    EXPECT_TRUE(manager->isWorking);
}

// Covers Skip() in two states: idle, where it must not log a finish, and during a talk in a level
// that is already Dead, where ending the talk must not put the state back to Playing.
TEST_F(DialogTest, SkipWithoutAConversationDoesNothingAndADeadLevelStaysDead) {
    manager->Skip();
    EXPECT_EQ(log.count(engine::LogLevel::Info, "Finish Dialog"), 0);
    DialogUITrigger& t = trigger(lines({"a"}));
    enter(t);
    GameManager::Instance->State(GameState::Dead);
    manager->Skip();
    EXPECT_EQ(GameManager::Instance->State(), GameState::Dead);
}

// Combines the key, the boss and disableWhenDone over two visits. Control must return even though
// the trigger has been deactivated by then, and the second visit must not hand out another key.
TEST_F(DialogTest, TheKeyIsHandedOutOnceAndAHiddenTriggerStillHandsBackControl) {
    SceneObject& key = engine.createObject("Key");
    key.SetActive(false);
    DialogUITrigger& t = trigger(lines({"take this"}), lines({"good luck"}));
    t.canTalkAgain = true;
    t.givePlayerAKey = true;
    t.keyItem = &key;
    t.disableWhenDone = true;
    t.activeBoss = true;
    t.bossObject = &engine.createObject("Boss");
    for (int visit = 0; visit < 2; ++visit) {
        // The previous visit ended by deactivating the trigger, so it is switched on again before
        // it is entered.
        t.sceneObject().SetActive(true);
        enter(t);
        talkThrough();
        EXPECT_FALSE(t.sceneObject().activeSelf());
        frames(70);  // the boss wakes after 1 s, then control comes back
        EXPECT_TRUE(player->isPlaying) << visit;
    }
    int keys = 0;
    // Counts root objects by name, which includes the inactive template. A key given on both
    // visits would make this 3.
    for (const auto& o : engine.activeScene().roots()) keys += o->name == "Key";
    EXPECT_EQ(keys, 2) << "the template and one copy";
}

TEST_F(DialogTest, TheCameraIsNarrowedAndPannedToTheLeftLimit) {
    CameraFollow* camera = CameraFollow::Instance.get();
    ASSERT_TRUE(camera);
    DialogUITrigger& t = trigger(lines({"look"}));
    t.setCameraLimitMin = true;
    t.setCameraLimitMax = true;
    enter(t);
    enter(t);  // a second enter during the pan starts nothing
    EXPECT_FLOAT_EQ(camera->_min.x, 13);  // 10 - (-3)
    EXPECT_FLOAT_EQ(camera->_max.x, 17);  // 10 + 7
    EXPECT_FALSE(camera->isFollowing());
    EXPECT_FALSE(manager->isWorking) << "the talk starts once the pan is over";
    frames(65);
    EXPECT_TRUE(camera->isFollowing());
    // The camera's centre rests half a view to the right of the limit, which puts the left edge of
    // the view at 13.
    EXPECT_NEAR(camera->transform().position().x, 13 + camera->CameraHalfWidth(), 1e-3);
    EXPECT_TRUE(manager->isWorking);
    EXPECT_EQ(log.count(engine::LogLevel::Info, "StartDialog"), 1);
}

TEST_F(DialogTest, ASpeechBoxHandlerShowsOneBubbleAndTakesItAlongWhenItGoes) {
    enter(trigger(lines({"one", "two", "three"})));
    SceneObject& container = engine.createObject("HandlerBubbles");
    for (const char* message : {"hi", "there"}) {
        SceneObject& o = engine.createObject("Handler");
        auto* handler = o.AddComponent<DialogHandler>();
        handler->RightDialog = manager->RightDialog;
        handler->LeftDialog = manager->LeftDialog;
        // A container apart from the manager's own, so the child counts below concern this
        // handler's bubble alone.
        handler->messageContainer = &container;
        handler->Init(message, true, {});
        frames(8);  // Start shows the bubble, then it types
        ASSERT_EQ(container.transform().children().size(), 1u) << message;
        const SceneObject* bubble = container.transform().children().front();
        EXPECT_TRUE(bubble->activeInHierarchy());
        EXPECT_EQ(bubble->GetComponent<engine::Text>()->text, message);
        const int line = manager->shownLine();
        handler->Next();
        EXPECT_EQ(manager->shownLine(), line + 1) << "the next press asks the manager for its next line";
        // The handler and its bubble are gone after this frame; the second pass then starts with
        // an empty container.
        frames(1);
        EXPECT_EQ(engine.Find("Handler"), nullptr);
        EXPECT_TRUE(container.transform().children().empty()) << "the bubble went with its handler";
    }
}

class TypingTest : public testsupport::EngineTest {};

// The third frame completes "abc" and the fourth changes nothing, while "Done" is logged a single
// time.
TEST_F(TypingTest, ALetterAFrameThenDone) {
    engine::LogCapture log;
    SceneObject& o = object("Caption");
    auto* text = o.AddComponent<engine::Text>();
    text->text = "abc";
    // Without a Reset() the typer works on what the Text already holds, so the text is set first.
    o.AddComponent<TextTyper>();
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        frames(1);
        seen.push_back(text->text);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "ab", "abc", "abc"}));
    EXPECT_EQ(log.count(engine::LogLevel::Info, "Done"), 1);

    auto* typer = o.GetComponent<TextTyper>();
    typer->Reset("xyz");
    typer->Reset("12");  // ends the typing of "xyz"
    // Four frames are enough to finish either word, so a typing of "xyz" that had survived would
    // show here.
    frames(4);
    EXPECT_EQ(text->text, "12");
}

class ComicTest : public testsupport::EngineTest {
protected:
    // Builds a two-panel comic on an inactive object and activates it last, once the captions, the
    // typer and the loading object are set.
    StoryComic& comic() {
        SceneObject& o = object("Comic");
        o.SetActive(false);
        auto* c = o.AddComponent<StoryComic>();
        c->sceneDatas.resize(2);
        c->sceneDatas[0].message = "Night fell.";
        c->sceneDatas[1].message = "Run.";
        SceneObject& caption = object("Caption", &o);
        caption.AddComponent<engine::Text>();
        c->textTyper = caption.AddComponent<TextTyper>();
        c->textObj = &caption;
        c->LoadingObj = &object("Loading", &o);
        o.SetActive(true);
        return *c;
    }
    // True both while the scene manager is working and while a finished load waits for the switch,
    // so a test does not miss the moment between the two.
    bool loading() { return engine::SceneManager::of(engine).busy() || engine.sceneSwitchPending(); }
};

// Follows the comic's clock: a 1 s delay, then 3 s for each of the two panels. After 1 + 65 + 180
// frames, about 4.1 s, the second panel is up, and the load begins near 7 s.
TEST_F(ComicTest, PanelsThenTheNextScene) {
    StoryComic& c = comic();
    frames(1);
    EXPECT_FALSE(c.textObj->activeSelf());
    frames(65);  // past the 1 s delay
    EXPECT_EQ(c.currentPanel(), 0);
    EXPECT_TRUE(c.textObj->activeSelf());
    frames(180);
    EXPECT_EQ(c.currentPanel(), 1);
    EXPECT_EQ(c.caption(), "Run.");
    // Stops on the first frame that shows a load, so the clock read below is the moment it began.
    for (int i = 0; i < 200 && !loading(); ++i) frames(1);
    EXPECT_TRUE(loading());
    EXPECT_NEAR(engine.time.time, 1 + 3 + 3, 0.1) << "the load starts after the delay and both panels";
    EXPECT_TRUE(c.LoadingObj->activeSelf());
}

TEST_F(ComicTest, SkipStartsOneLoadHoweverOftenPressed) {
    engine::LogCapture log;
    StoryComic& c = comic();
    // Half a second, still inside the opening delay, so Skip() has to work before a panel has been
    // shown.
    frames(30);
    c.Skip();
    c.Skip();
    EXPECT_TRUE(loading());
    EXPECT_FALSE(log.contains("requested while another load is pending"));
}

}  // namespace
}  // namespace game
