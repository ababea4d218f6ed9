/*
 * Plays fingers through the input queue and compares the button events that come out, in order.
 * Queued pointer actions take effect when a frame runs, so a test queues, runs frames, compares
 * the shared event list and clears it before the next step. The cases cover capture by the pressed
 * button, several fingers at once, overlapping widgets and roots, group and enabled switches, and
 * scripted timelines.
 */
#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/WidgetGroup.hpp"

namespace uitest {
namespace {

using Events = std::vector<std::string>;

// Screen points (y down) of layout points (y up) on the 1280x720 screen.
Vec2 at(float x, float y) { return {x, 720 - y}; }

// Two 100x60 buttons far apart: Left covers x 50 to 150 and y 70 to 130 in layout units, Jump x
// 1050 to 1150 at the same height.
class Pointers : public UiFixture {
protected:
    Pointers() {
        left = &button(*root, "Left", {100, 100});
        jump = &button(*root, "Jump", {1100, 100});
        watch(*left);
        watch(*jump);
    }
    Button* left;
    Button* jump;
};

TEST_F(Pointers, AReleaseElsewhereReachesThePressedButtonWithoutAClick) {
    down(1, at(100, 100));
    frames(1);
    EXPECT_EQ(events, (Events{"Left enter", "Left press"}));
    EXPECT_TRUE(left->pressed());
    events.clear();
    // Leaving the button sends exit but no release: the button stays pressed until the finger
    // lifts, wherever that happens.
    move(1, at(640, 360));  // off the button, onto nothing
    frames(1);
    EXPECT_EQ(events, (Events{"Left exit"}));
    events.clear();
    up(1, at(1100, 100));  // lifted over the other button
    frames(1);
    EXPECT_EQ(events, (Events{"Left release"}));
    EXPECT_FALSE(left->pressed());
    EXPECT_FALSE(jump->pressed());
}

TEST_F(Pointers, SlidingBackOntoThePressedButtonStillClicks) {
    // The log sits on the same object as the button, so it shows the raw callbacks behind the
    // button's own events.
    auto* log = left->sceneObject().AddComponent<UiPointerLog>();
    // All four actions run in one frame and none is merged away: the path out to (300, 300) still
    // gives an exit and a second enter.
    down(1, at(100, 100));
    move(1, at(300, 300));
    move(1, at(110, 90));
    up(1, at(110, 90));
    frames(1);
    EXPECT_EQ(events, (Events{"Left enter", "Left press", "Left exit", "Left enter", "Left release", "Left click", "Left exit"}));
    // Drags go to the pressed object even while the finger is off it, and each follows the enter
    // or exit caused by the same move. The number is the event's pointerId, which is 0 here
    // although the finger is 1.
    EXPECT_EQ(log->seen, (Events{"enter 0", "down 0", "exit 0", "drag 0", "enter 0", "drag 0", "up 0", "click 0", "exit 0"}));
}

TEST_F(Pointers, TwoTouchesHoldTwoButtonsAtOnce) {
    down(1, at(100, 100));
    frames(1);
    down(2, at(1100, 100));
    frames(1);
    EXPECT_TRUE(left->pressed());
    EXPECT_TRUE(jump->pressed());
    EXPECT_EQ(events, (Events{"Left enter", "Left press", "Jump enter", "Jump press"}));
    events.clear();
    // (105, 95) is within Left's bounds, so the move adds no enter or exit to the list.
    move(1, at(105, 95));  // the held finger wobbles: still on its button
    up(2, at(1100, 100));
    frames(1);
    EXPECT_EQ(events, (Events{"Jump release", "Jump click", "Jump exit"}));
    EXPECT_TRUE(left->pressed());
    events.clear();
    up(1, at(105, 95));
    frames(1);
    EXPECT_EQ(events, (Events{"Left release", "Left click", "Left exit"}));
}

TEST_F(Pointers, TwoFingersOnOneButtonPressOnceAndReleaseWithTheLast) {
    down(1, at(90, 100));
    down(2, at(110, 100));
    frames(1);
    up(1, at(90, 100));
    frames(1);
    // The second finger adds no enter or press. Lifting the first one clicks, but release waits
    // because the other finger still holds the button.
    EXPECT_EQ(events, (Events{"Left enter", "Left press", "Left click"}));
    events.clear();
    up(2, at(110, 100));
    frames(1);
    EXPECT_EQ(events, (Events{"Left release", "Left click", "Left exit"}));
}

TEST_F(Pointers, TheTopmostWidgetTakesThePointerAndLabelsLetItThrough) {
    Button& front = button(*root, "Front", {120, 100});  // later sibling: drawn over Left
    watch(front);
    // Anchors from 0 to 1 with no extra size make the label cover the whole of Front, so the tap
    // below surely lands on it.
    SceneObject& label = widget(front.sceneObject(), "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    label.AddComponent<Text>()->text = "Go";
    tap(at(100, 100));  // inside both; on the label, which takes no pointers itself
    EXPECT_EQ(events, (Events{"Front enter", "Front press", "Front release", "Front click", "Front exit"}));
    events.clear();
    // Left starts at x 50 and Front at x 70, so 55 misses Front.
    tap(at(55, 100));  // only Left is under it
    EXPECT_EQ(events, (Events{"Left enter", "Left press", "Left release", "Left click", "Left exit"}));
}

TEST_F(Pointers, AGroupThatIsNotInteractableBlocksInputAndTheButtonBehindIt) {
    // A panel over Left whose button cannot be used: the tap hits it and goes no further.
    SceneObject& panel = widget(*root, "Panel", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 400});
    // The group sits on the panel, yet its switches decide what happens to the button inside it.
    auto* group = panel.AddComponent<WidgetGroup>();
    group->interactable = false;
    Button& covered = button(panel, "Covered", {100, 100});
    watch(covered);
    tap(at(100, 100));
    EXPECT_EQ(events, Events{});
    EXPECT_FALSE(covered.canInteract());

    // Letting pointers through reaches the button behind.
    group->blocksInput = false;
    // With blocksInput off the covered button is passed over as a target, although it is still
    // drawn in front.
    tap(at(100, 100));
    EXPECT_EQ(events, (Events{"Left enter", "Left press", "Left release", "Left click", "Left exit"}));
    events.clear();

    // Interactable again: the covering button works; disabling the group removes its effect.
    group->blocksInput = true;
    group->interactable = true;
    tap(at(100, 100));
    EXPECT_EQ(events, (Events{"Covered enter", "Covered press", "Covered release", "Covered click", "Covered exit"}));
    events.clear();
    // Interactable is left off here, so working taps show that a disabled group's settings are
    // ignored.
    group->interactable = false;
    group->setEnabled(false);
    tap(at(100, 100));
    EXPECT_EQ(events, (Events{"Covered enter", "Covered press", "Covered release", "Covered click", "Covered exit"}));
}

TEST_F(Pointers, AButtonThatStopsBeingInteractableWhileHeldStillReleases) {
    down(1, at(100, 100));
    frames(1);
    // Interactable is looked at again on release: the press is still closed with a release so the
    // button does not stay held, but the click is withheld.
    left->interactable = false;
    up(1, at(100, 100));
    frames(1);
    EXPECT_EQ(events, (Events{"Left enter", "Left press", "Left release", "Left exit"}));  // released, but no click
    events.clear();
    tap(at(100, 100));
    EXPECT_EQ(events, Events{});
}

// Each switch is put back before the next is tried, so every silent tap has a single cause. The
// list is compared once for all three, as nothing may have been added.
TEST_F(Pointers, HiddenOrDisabledWidgetsTakeNoPointers) {
    left->sceneObject().SetActive(false);
    tap(at(100, 100));
    left->sceneObject().SetActive(true);
    left->sceneObject().GetComponent<Image>()->raycastTarget = false;
    tap(at(100, 100));
    left->sceneObject().GetComponent<Image>()->raycastTarget = true;
    root->GetComponent<UiRoot>()->setEnabled(false);
    tap(at(100, 100));
    EXPECT_EQ(events, Events{});
    root->GetComponent<UiRoot>()->setEnabled(true);
    tap(at(100, 100));
    // Enter, press, release, click and exit from the one tap that gets through.
    EXPECT_EQ(events.size(), 5u);
}

TEST_F(Pointers, ALaterRootIsInFrontUnlessItsOrderSaysOtherwise) {
    SceneObject& overlay = object("Overlay");
    auto* overlayRoot = overlay.AddComponent<UiRoot>();
    Button& cover = button(overlay, "Cover", {100, 100});
    watch(cover);
    tap(at(100, 100));
    // The first event is enough to tell which button took the tap.
    EXPECT_EQ(events.front(), "Cover enter");
    events.clear();
    // Below the order of the first root, so the later one now goes behind it.
    overlayRoot->sortingOrder = -1;
    tap(at(100, 100));
    EXPECT_EQ(events.front(), "Left enter");
}

TEST_F(Pointers, TimelineTapsPressButtonsInTheirFrame) {
    std::string error;
    // The leading number is the frame, counted from 0 at play, and the points have y down: 620 is
    // layout height 100.
    auto timeline = InputTimeline::parse("2 tap 100 620\n3 down 1100 620\n5 up 1100 620\n", "t", error);
    ASSERT_TRUE(timeline) << error;
    input().play(*timeline);
    std::vector<Events> perFrame;
    for (int f = 0; f < 6; ++f) {
        events.clear();
        frames(1);
        perFrame.push_back(events);
    }
    // A tap goes down and up within frame 2. The press of frame 3 is held through frame 4, which
    // reports nothing, and ends in frame 5.
    EXPECT_EQ(perFrame, (std::vector<Events>{{},
                                             {},
                                             {"Left enter", "Left press", "Left release", "Left click", "Left exit"},
                                             {"Jump enter", "Jump press"},
                                             {},
                                             {"Jump release", "Jump click", "Jump exit"}}));
}

TEST_F(Pointers, CurrentEventGivesBindingsTheTouchPosition) {
    PointerEvents& pe = PointerEvents::of(engine);
    pe.setScreenSize({2560, 1440});
    // Starts off the screen, so a listener that never ran cannot pass for one that saw the right
    // point.
    Vec2 seen{-1, -1};
    left->onClick.addListener(*probe, [&] {
        if (auto* e = pe.current()) seen = e->screenPosition;
    });
    tap({100, 620});
    // The screen is twice the 1280x720 reference, so (100, 620) arrives as (200, 1240).
    EXPECT_EQ(seen, (Vec2{200, 1240}));
    // The current event exists only while it is being delivered.
    EXPECT_EQ(pe.current(), nullptr);
}

}  // namespace
}  // namespace uitest
