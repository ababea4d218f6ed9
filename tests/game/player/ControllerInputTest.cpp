// The on-screen controls: the input hub's operations, the dash and dart buttons, the dart-effect
// buttons, and the thumb-friendly touch pad (enlarged areas, sliding fingers, hiding for keys).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Camera.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/storage/ActiveSettings.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UiRoot.hpp"
#include "engine/ui/Widget.hpp"
#include "engine/ui/WidgetGroup.hpp"
#include "game/core/GlobalValue.hpp"
#include "game/player/BtnDartUI.hpp"
#include "game/player/BtnPressFX.hpp"
#include "game/player/BtnShowDartHitFX.hpp"
#include "game/player/ControllerInput.hpp"
#include "game/player/CooldownBtn.hpp"
#include "game/player/DartButtonManager.hpp"
#include "game/player/DartButtonUI.hpp"
#include "game/player/DartChooseUiFx.hpp"
#include "game/player/GodActiveUI.hpp"
#include "game/player/HealthBar.hpp"
#include "game/player/PlayerWorld.hpp"
#include "game/player/TouchControls.hpp"

namespace playertest {

// Counts the messages a dart-effect button delivers.
class MessageCounter : public engine::Component {
public:
    int calls = 0;
    bool last = false;
    int pings = 0;
    void Message(bool v) {
        ++calls;
        last = v;
    }
    void Ping() { ++pings; }
    // Both operations are registered under their names, since buttons reach a component by text,
    // as "Ping" does through functionCall in the dart-hit test.
    static void Describe(engine::TypeBuilder& b) { b.op("Message", &MessageCounter::Message).op("Ping", &MessageCounter::Ping); }
};
DUSK_COMPONENT(MessageCounter);

namespace {

using game::ControllerInput;
using game::GameState;
using game::GlobalValue;
using game::Player;

// Builds a small world by hand: a floor, a player, the hub on a canvas and one layout with the
// touch pad. hub, layout and pad stay null until level() runs, so each test calls it before adding
// buttons.
class ControlsTest : public PlayerWorld {
protected:
    Player& level() {
        solid("Floor", {-40, -1}, {80, 1});
        Player& p = spawn({0, 0});
        SceneObject& canvas = engine.createObject("Canvas");
        canvas.AddComponent<engine::UiRoot>();
        hub = canvas.AddComponent<ControllerInput>();
        // Layout and reference screen are both 1280 by 720, and centring the layout at (640, 360)
        // puts its lower-left corner on the canvas origin. Button positions in the tests are
        // therefore screen positions, apart from the direction of y.
        layout = &widget(canvas, "PLATFORM", {640, 360}, {1280, 720});
        layout->AddComponent<engine::Image>()->color = engine::Color::clear();
        layout->AddComponent<engine::WidgetGroup>();
        pad = layout->AddComponent<game::TouchControls>();
        return p;
    }
    // A widget centred at `centre` (layout units, y up) of `size`.
    SceneObject& widget(SceneObject& parent, const char* name, Vec2 centre, Vec2 size) {
        SceneObject& o = engine.createObject(name, &parent);
        auto* w = o.AddComponent<engine::Widget>();
        // With both anchors on the parent's lower-left corner, the position is measured from that
        // corner and sizeDelta is the full size. Stretched anchors would make both depend on the
        // parent's size.
        w->anchorMin = w->anchorMax = {0, 0};
        w->anchoredPosition = centre;
        w->sizeDelta = size;
        return o;
    }
    // Wires a 100 by 100 button to the hub by operation name. Without onRelease, letting go calls
    // nothing, which suits one-shot buttons; a run button needs "StopMove" there or the movement
    // would stay held.
    engine::Button& button(const char* name, Vec2 centre, const char* onPress, const char* onRelease = nullptr) {
        SceneObject& o = widget(*layout, name, centre, {100, 100});
        o.AddComponent<engine::Image>();
        auto* b = o.AddComponent<engine::Button>();
        b->navigable = false;
        b->onPress.bindings.push_back({&hub->sceneObject(), "", onPress, {}, {}});
        if (onRelease) b->onRelease.bindings.push_back({&hub->sceneObject(), "", onRelease, {}, {}});
        return *b;
    }
    // Fingers in reference pixels, y down from the top-left.
    void down(int finger, Vec2 p) { input().queuePointer(engine::PointerPhase::Down, {1, finger}, p); }
    // Pointer events are queued, not handled at once, so a test must run a frame before it checks
    // their effect. The finger number ties a move or an up to its earlier down.
    void move(int finger, Vec2 p) { input().queuePointer(engine::PointerPhase::Move, {1, finger}, p); }
    void up(int finger, Vec2 p) { input().queuePointer(engine::PointerPhase::Up, {1, finger}, p); }
    engine::Input& input() { return engine::Input::of(engine); }
    // Turns a layout point (y up) into a pointer position (y down): (250, 150) becomes (250, 570).
    static Vec2 screen(Vec2 layoutPoint) { return {layoutPoint.x, 720 - layoutPoint.y}; }

    ControllerInput* hub = nullptr;
    SceneObject* layout = nullptr;
    game::TouchControls* pad = nullptr;
};

// ---- the hub's operations ------------------------------------------------------------------

TEST_F(ControlsTest, HeldRightWinsOverLeftUntilReleased) {
    Player& p = level();
    start();
    hub->MoveRight();
    // Left comes second on purpose: if the latest press won, the input would be -1 here.
    hub->MoveLeft();
    frames(5);
    EXPECT_EQ(p.input, Vec2(1, 0));
    EXPECT_TRUE(p.isFacingRight);
    // One StopMove clears both directions, so the left press that lost does not take over once
    // right is let go.
    hub->StopMove();
    frames(1);
    EXPECT_EQ(p.input, Vec2(0, 0));
    EXPECT_FALSE(hub->isMovingLeft || hub->isMovingRight);
}

TEST_F(ControlsTest, JumpIsIgnoredOutsidePlay) {
    Player& p = level();
    frames(2);  // Menu: the level has not started
    p.isPlaying = true;  // even a character that would take it
    hub->Jump();
    // A jump sets the upward velocity inside the call, so no frame is needed between the call and
    // the check. A standing character may have zero or a slight downward velocity, hence "at most
    // 0".
    EXPECT_LE(p.velocity.y, 0);
    game::GameManager::Instance->State(GameState::Waiting);
    hub->Jump();
    EXPECT_LE(p.velocity.y, 0);
    game::GameManager::Instance->State(GameState::Playing);
    hub->Jump();
    EXPECT_GT(p.velocity.y, 0);
}

TEST_F(ControlsTest, ADeathClearsAHeldMovementButtonBeforeTheContinue) {
    Player& p = level();
    start();
    GlobalValue::SavedCoins(500);  // the continue offer waits
    hub->MoveRight();
    frames(2);
    game::GameManager::Instance->GameOver(false);
    EXPECT_EQ(game::GameManager::Instance->State(), GameState::Waiting);
    // The flag has to be cleared by the death itself: the player may lift the thumb while the
    // offer is up, and a flag still set would steer the character after the continue.
    EXPECT_FALSE(hub->isMovingRight);
    game::GameManager::Instance->Continue();
    frames(100);
    EXPECT_EQ(game::GameManager::Instance->State(), GameState::Playing);
    EXPECT_EQ(p.input, Vec2(0, 0)) << "no running on by itself";
}

TEST_F(ControlsTest, ADartPressHoldsNormalFireButAPowerDartDoesNot) {
    Player& p = level();
    start();
    // The power dart goes first, while the flag is still false, so the check proves that it does
    // not set it. The normal dart then sets the flag, and the separate release operation clears
    // it.
    hub->RangeAttack(true);
    EXPECT_FALSE(p.isHoldNormalBullet);
    hub->RangeAttack(false);
    EXPECT_TRUE(p.isHoldNormalBullet);
    hub->NoHoldingNormalBullet();
    EXPECT_FALSE(p.isHoldNormalBullet);
}

// ---- dash and dart buttons -----------------------------------------------------------------

TEST_F(ControlsTest, TheDashCoolDownShrinksWithTheUpgradeAndNeverShowsNaN) {
    Player& p = level();
    struct Case {
        float upgrade;
        float readyAfter;  // seconds
    };
    // The cool-down is 3 minus the upgrade: 1 gives 2 seconds, 3 gives exactly 0 and 4 gives -1.
    // The last two are the edge cases, since a fill worked out as elapsed time over a zero
    // cool-down would be 0/0, which is NaN.
    for (Case c : {Case{1, 2}, Case{3, 0}, Case{4, 0}}) {
        GlobalValue::UpgradeItemPower("doggeRecharge", c.upgrade);
        engine::Button& b = button("Dash", {1100, 150}, "Dogge");
        // The hub binding is dropped and OnBtnPress is called directly below, so the cool-down is
        // measured without a dash taking place.
        b.onPress.bindings.clear();
        auto* image = b.GetComponent<engine::Image>();
        image->fillMethod = engine::FillMethod::Radial;
        b.sceneObject().AddComponent<engine::WidgetGroup>();
        auto* dash = b.sceneObject().AddComponent<game::CooldownBtn>();
        // The level is started once and keeps running; later cases only add a new button with a
        // new upgrade value.
        if (!p.isPlaying) start();
        frames(1);
        EXPECT_FLOAT_EQ(dash->coolDown, 3 - c.upgrade);
        dash->OnBtnPress();
        EXPECT_FALSE(dash->allowWork);
        int n = 0;
        // The limit of 400 frames, over six seconds, turns a cool-down that never ends into a
        // failed check instead of a hang.
        while (!dash->allowWork && n < 400) {
            frames(1);
            ++n;
            EXPECT_FALSE(std::isnan(image->fillAmount));
        }
        // The press always blocks the button at first, so even a cool-down of zero or less takes a
        // frame to clear; hence the minimum of 1/60 second. An upgrade of 1 should take about 120
        // frames, give or take two.
        EXPECT_NEAR(n / 60.0f, std::max(c.readyAfter, 1 / 60.0f), 2 / 60.0f) << c.upgrade;
        frames(1);
        EXPECT_EQ(image->fillAmount, 1);
        engine.Destroy(&b.sceneObject());
        frames(30);
    }
}

TEST_F(ControlsTest, AnEmptyDartStockRefillsOneDartEveryThreeSeconds) {
    level();
    start();
    GlobalValue::Bullets(0);
    engine::Button& b = button("Dart", {1000, 150}, "NoHoldingNormalBullet");
    SceneObject& label = widget(b.sceneObject(), "Count", {50, 20}, {60, 30});
    auto* dart = b.sceneObject().AddComponent<game::BtnDartUI>();
    dart->dartTxt = label.AddComponent<engine::Text>();
    dart->image = b.GetComponent<engine::Image>();
    frames(1);
    // Counting starts at 1 because the frame run just above already belongs to the three-second
    // wait, which is about 180 frames in all.
    int n = 1;
    while (GlobalValue::Bullets() == 0 && n < 400) {
        frames(1);
        ++n;
    }
    EXPECT_NEAR(n / 60.0f, 3, 2 / 60.0f);
    // 400 frames are more than two further refill periods, so a refill that went on past the first
    // dart would show up here.
    frames(400);
    EXPECT_EQ(GlobalValue::Bullets(), 1) << "never more than one";
    EXPECT_EQ(dart->dartTxt->text, "1");
    EXPECT_EQ(dart->dartTxt->color, engine::Color::white());
    GlobalValue::Bullets(GlobalValue::getDartLimited());
    frames(1);
    EXPECT_NE(dart->dartTxt->color, engine::Color::white()) << "red at the limit";
}

TEST_F(ControlsTest, TheGodButtonSpendsAPowerOnlyOnAPlayingCharacter) {
    Player& p = level();
    SceneObject& god = widget(*layout, "God", {900, 300}, {80, 80});
    // The component sits on the layout and not on the button it shows and hides, so it can still
    // bring the button back after hiding it.
    auto* ui = layout->AddComponent<game::GodActiveUI>();
    ui->godBtn = &god;
    GlobalValue::storeGod(0);
    frames(2);
    EXPECT_FALSE(god.activeSelf());
    GlobalValue::storeGod(2);
    frames(1);
    EXPECT_TRUE(god.activeSelf());
    ui->Active();  // Menu: not playing yet
    EXPECT_EQ(GlobalValue::storeGod(), 2);
    start();
    ui->Active();
    // Two calls in play take the stock from 2 to 1, not to 0: a press during god mode must not use
    // up a power.
    ui->Active();  // already in god mode
    EXPECT_TRUE(p.GodMode);
    EXPECT_EQ(GlobalValue::storeGod(), 1);
}

// ---- dart-effect buttons -------------------------------------------------------------------

TEST_F(ControlsTest, TwoQuickClicksOnADartEffectButtonMakeOneEffectAndOneMessage) {
    level();
    // The effect lives in the template scene as a pattern to be copied. The search further down
    // has to find one object, the running copy, and not this template.
    SceneObject& fx = engine.createObject("DartFx", nullptr, &engine.templateScene());
    fx.AddComponent<game::DartChooseUiFx>();
    auto* manager = engine.createObject("Darts").AddComponent<game::DartButtonManager>();
    manager->dartUiFx = &fx;
    auto* receiver = engine.createObject("Target").AddComponent<MessageCounter>();
    engine::Button& b = button("Choose", {640, 360}, "Jump");
    b.onPress.bindings.clear();
    auto* dartButton = b.sceneObject().AddComponent<game::DartButtonUI>();
    dartButton->target = &receiver->sceneObject();
    dartButton->setValue = true;
    frames(1);

    // Both clicks arrive with no frame between them, so the manager must count as busy from the
    // first click itself and not from its next update.
    b.Submit();
    b.Submit();
    auto effects = engine.FindObjectsOfType<game::DartChooseUiFx>();
    ASSERT_EQ(effects.size(), 1u) << "one effect at a time";
    game::DartChooseUiFx* effect = effects[0];
    // Hit is called by hand because this effect has no animation to call it. The message goes out
    // and the manager is freed some time later, within the 20 frames that follow.
    effect->Hit();
    frames(20);
    EXPECT_EQ(receiver->calls, 1);
    EXPECT_TRUE(receiver->last);
    EXPECT_FALSE(manager->isWorking);
    // ActionButton belongs to the class and outlives a single effect, so a callback left in it
    // would fire again with the next dart.
    EXPECT_TRUE(game::DartButtonManager::ActionButton.empty());
}

// Needs no player or level: the list only wants live components as owners for its callbacks.
class OnActionButtonTest : public testsupport::EngineTest {};

// Calling a: order is "a", and both a and b leave the list. b is then skipped although it was
// waiting when invoke began. c still gets its turn and removes itself, which gives "ac" and an
// empty list. Walking the list without allowing for removals could skip c or use an entry that is
// gone.
TEST_F(OnActionButtonTest, ACallbackMayRemoveItselfOrAnotherWhileTheListRuns) {
    auto* a = engine.createObject("A").AddComponent<MessageCounter>();
    auto* b = engine.createObject("B").AddComponent<MessageCounter>();
    auto* c = engine.createObject("C").AddComponent<MessageCounter>();
    game::OnActionButton list;
    std::string order;
    list.add(*a, [&] {
        order += "a";
        list.remove(*a);
        list.remove(*b);
    });
    list.add(*b, [&] { order += "b"; });
    list.add(*c, [&] {
        order += "c";
        list.remove(*c);
    });
    list.invoke();
    EXPECT_EQ(order, "ac") << "b was removed before its turn";
    EXPECT_TRUE(list.empty());
}

// ---- health bar and the dart-hit button ----------------------------------------------------

TEST_F(ControlsTest, TheHealthBarShowsTheFractionLeftAndNothingWithoutAMaximum) {
    Player& p = level();
    SceneObject& bar = widget(*layout, "Bar", {640, 690}, {240, 30});
    SceneObject& fillObject = widget(bar, "Fill", {0, 15}, {240, 30});
    auto* health = bar.AddComponent<game::HealthBar>();
    health->forceGroundSprite = &fillObject;
    struct Case {
        int health, maxHealth;
        float scale;
    };
    // The width scale is health over maximum, so 2 of 3 gives about 0.67. A maximum of 0 or -1
    // must give an empty bar, not a division by zero or a negative, mirrored fill.
    for (Case c : {Case{3, 3, 1}, Case{2, 3, 2.0f / 3}, Case{1, 3, 1.0f / 3}, Case{0, 3, 0}, Case{2, 0, 0}, Case{2, -1, 0}}) {
        p.maxHealth = c.maxHealth;
        p.Health = c.health;
        frames(1);
        EXPECT_FLOAT_EQ(fillObject.transform().localScale().x, c.scale) << c.health << "/" << c.maxHealth;
        // Only the width may change; the bar keeps its height at every health value.
        EXPECT_EQ(fillObject.transform().localScale().y, 1);
    }
}

TEST_F(ControlsTest, ADartHitButtonCallsItsTargetOnceAfterTheLastPressAndNotWhenHidden) {
    level();
    auto* receiver = engine.createObject("Target").AddComponent<MessageCounter>();
    engine::Button& b = button("Show", {640, 360}, "Jump");
    b.onPress.bindings.clear();
    auto* show = b.sceneObject().AddComponent<game::BtnShowDartHitFX>();
    show->targetScript = &receiver->sceneObject();
    show->functionCall = "Ping";
    frames(1);
    b.Submit();
    frames(10);
    b.Submit();  // a second press restarts the wait
    frames(10);
    // This is 20 frames after the first press, past its 15-frame wait, but only 10 after the
    // second. A call here would mean that the second press had not restarted the wait. Ten frames
    // later the second wait is over and exactly one call has arrived.
    EXPECT_EQ(receiver->pings, 0);
    frames(10);
    EXPECT_EQ(receiver->pings, 1) << "0.25 s after the last press";
    b.Submit();
    // The button is hidden in the same frame as the press, while the call is still waiting; 30
    // frames are twice the wait, so a call that survived would have arrived.
    b.sceneObject().SetActive(false);
    frames(30);
    EXPECT_EQ(receiver->pings, 1) << "hiding the button cancels the call";
}

TEST_F(ControlsTest, ButtonEffectsWithNothingToLightOrCallDoNothingAndSaySoOnce) {
    // Capturing starts before the level is built, so warnings given during setup count towards the
    // totals too.
    engine::LogCapture log;
    level();
    SceneObject& fx = engine.createObject("DartFx", nullptr, &engine.templateScene());
    fx.AddComponent<game::DartChooseUiFx>();
    engine.createObject("Darts").AddComponent<game::DartButtonManager>()->dartUiFx = &fx;
    engine::Button& lone = button("Lone", {200, 360}, "Jump");
    lone.onPress.bindings.clear();
    lone.sceneObject().AddComponent<game::BtnPressFX>();
    lone.sceneObject().AddComponent<game::DartButtonUI>();
    engine::Button& show = button("Show", {640, 360}, "Jump");
    show.onPress.bindings.clear();
    show.sceneObject().AddComponent<game::BtnShowDartHitFX>();
    frames(1);
    // The whole press is done twice: a warning given per press would be counted twice below, where
    // exactly one is expected.
    for (int press = 0; press < 2; ++press) {
        lone.Submit();
        show.Submit();
        // Ends the running effect so that the manager is free again. Without it the second press
        // of "Lone" would be turned away as busy and would not test the repeated warning.
        for (game::DartChooseUiFx* effect : engine.FindObjectsOfType<game::DartChooseUiFx>()) effect->Hit();
        frames(20);
    }
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "BtnPressFX on \"Lone\" has no Animator"), 1);
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "DartButtonUI on \"Lone\" has no target"), 1);
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "BtnShowDartHitFX on \"Show\" has no targetScript"), 1);
    EXPECT_FALSE(game::DartButtonManager::Instance->isWorking) << "the effect still ends and frees the manager";
}

// ---- the touch pad ---------------------------------------------------------------------------

TEST_F(ControlsTest, AFingerSlidingFromRunOntoJumpReleasesOneAndPressesTheOther) {
    Player& p = level();
    button("Right", {250, 150}, "MoveRight", "StopMove");
    button("Jump", {1100, 150}, "Jump", "JumpOff");
    start();
    down(1, screen({250, 150}));
    frames(3);
    EXPECT_TRUE(hub->isMovingRight);
    // The finger moves without lifting, so the release of the run button has to come from the pad
    // noticing that the finger has left it.
    move(1, screen({1100, 150}));
    frames(1);
    EXPECT_FALSE(hub->isMovingRight) << "the run button was released";
    EXPECT_GT(p.velocity.y, 0) << "and jump pressed";
    up(1, screen({1100, 150}));
    frames(1);
}

TEST_F(ControlsTest, ATouchInTheEnlargedAreaPressesTheNearestButton) {
    level();
    engine::Button& left = button("Left", {100, 150}, "MoveLeft", "StopMove");
    engine::Button& right = button("Right", {260, 150}, "MoveRight", "StopMove");  // a 60-unit gap at 150..210
    frames(1);
    // The drawings span x 50 to 150 and 210 to 310. A touch at 170 is 20 from the left one and 40
    // from the right, so left wins; at 190 it is the other way round. Above the drawings, which
    // end at y 200, a point 40 away still counts and one 60 away does not.
    EXPECT_EQ(pad->buttonAt(screen({100, 150})), &left.sceneObject());
    EXPECT_EQ(pad->buttonAt(screen({170, 150})), &left.sceneObject()) << "nearer the left drawing";
    EXPECT_EQ(pad->buttonAt(screen({190, 150})), &right.sceneObject());
    EXPECT_EQ(pad->buttonAt(screen({100, 240})), &left.sceneObject()) << "40 above the drawing";
    EXPECT_EQ(pad->buttonAt(screen({100, 260})), nullptr) << "beyond the margin";
    EXPECT_EQ(pad->buttonAt(screen({640, 400})), nullptr);
    start();
    // The point lies between the two drawings, 28 units from the left one and 32 from the right,
    // so a real touch has to follow the same rule as buttonAt.
    down(2, screen({178, 190}));
    frames(1);
    EXPECT_TRUE(left.pressed());
    EXPECT_FALSE(right.pressed());
    up(2, screen({178, 190}));
    frames(1);
    // The release must also work in the enlarged area, or a thumb lifted just off the drawing
    // would leave the character running.
    EXPECT_FALSE(hub->isMovingLeft);
}

TEST_F(ControlsTest, KeysHideTheControlsAndTheNextTouchBringsThemBack) {
    level();
    button("Jump", {1100, 150}, "Jump", "JumpOff");
    start();
    auto* group = layout->GetComponent<engine::WidgetGroup>();
    EXPECT_EQ(group->alpha, 1);
    tap(Key::Space);
    frames(1);
    EXPECT_EQ(group->alpha, 0);
    EXPECT_TRUE(pad->hidden());
    // No button is near this point: a touch anywhere brings the controls back, since the player
    // cannot aim at buttons that are not drawn.
    down(1, screen({640, 500}));
    frames(1);
    EXPECT_EQ(group->alpha, 1);
    up(1, screen({640, 500}));
    frames(1);
}

}  // namespace
}  // namespace playertest
