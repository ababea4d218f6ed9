/*
 * Checks where widgets end up on screens of different sizes, and that pointers find them there.
 * Widgets are laid out in design units with y up, the root's scale turns those into screen pixels
 * with y down, and pointers come in as 1280x720 reference pixels. The first test runs once per
 * screen size; the others cover the choice of scale, moving a widget to a screen point, and
 * widgets without a root.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.hpp"

namespace uitest {
namespace {

// Compares side by side with a small tolerance, since scaled rectangles are rarely exact in
// floating point; the text names the widget that is off.
void expectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

struct Screen {
    Vec2 size;
    float scale;  // what a 1280x720 design scales by there
};

// Joins the fixture to a screen parameter, so each TEST_P body runs for every screen listed at the
// instantiation below.
class WidgetLayout : public UiFixture, public ::testing::WithParamInterface<Screen> {};

TEST_P(WidgetLayout, AnchorsPlaceWidgetsAndPointersHitThemAtEveryScreenSize) {
    const Screen screen = GetParam();
    // Set before any rectangle is read, because the root's scale follows from it.
    PointerEvents::of(engine).setScreenSize(screen.size);
    const float s = screen.scale;
    EXPECT_NEAR(root->GetComponent<UiRoot>()->scale(), s, 1e-4f);

    // Top-right corner, 20 units in.
    SceneObject& corner = widget(*root, "Corner", {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 100});
    // A bar along the bottom, 20 units short of each side, 10 up.
    SceneObject& bar = widget(*root, "Bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 80});
    // A centred panel scaled twice about its centre, and a child filling it but for a 10 unit margin.
    SceneObject& panel = widget(*root, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    // Scaling works about the pivot, here the centre, so 400x200 grows to 800x400 evenly on all
    // sides.
    panel.transform().setLocalScale({2, 2, 1});
    // On a stretched axis the size is added to the parent's: 400 - 20 = 380 wide, and the panel's
    // scale doubles it to 760.
    SceneObject& inset = widget(panel, "Inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    // A grouping object without a Widget passes its parent's rectangle on.
    SceneObject& folder = object("Folder", root);
    // Anchor and pivot are both the top-left corner, which is (0, 0) on the screen if Folder hands
    // on the root's rectangle.
    SceneObject& filed = widget(folder, "Filed", {0, 1}, {0, 1}, {0, 1}, {0, 0}, {50, 50});

    const float w = screen.size.x, h = screen.size.y;
    // The right edge is 20 units in and the widget is 200 wide, so x is w - 220 * s. At 1920x1080
    // that is 1920 - 330 = 1590.
    expectRect(corner.GetComponent<Widget>()->screenRect(), {w - 220 * s, 20 * s, 200 * s, 100 * s}, "corner");
    // The bottom edge is 10 units up and the bar 80 high, so its top is 90 units above the bottom
    // of the screen.
    expectRect(bar.GetComponent<Widget>()->screenRect(), {20 * s, h - 90 * s, w - 40 * s, 80 * s}, "bar");
    expectRect(panel.GetComponent<Widget>()->screenRect(), {w / 2 - 400 * s, h / 2 - 200 * s, 800 * s, 400 * s}, "panel");
    expectRect(inset.GetComponent<Widget>()->screenRect(), {w / 2 - 380 * s, h / 2 - 180 * s, 760 * s, 360 * s}, "inset");
    expectRect(filed.GetComponent<Widget>()->screenRect(), {0, 0, 50 * s, 50 * s}, "filed");

    // Pointers arrive in reference pixels; a tap inside each rectangle clicks it, one just outside does not.
    for (SceneObject* target : {&corner, &bar, &inset}) {
        // Images and buttons go on just these three, so no other widget can catch the taps below.
        target->AddComponent<Image>();
        watch(*target->AddComponent<Button>());
    }
    // Width and height convert separately: at 1024x768 x is multiplied by 1.25 and y by 0.9375.
    auto reference = [&](Vec2 screenPoint) { return Vec2{screenPoint.x * 1280 / w, screenPoint.y * 720 / h}; };
    for (SceneObject* target : {&corner, &bar, &inset}) {
        Rect r = target->GetComponent<Widget>()->screenRect();
        events.clear();
        tap(reference({r.x + 2, r.y + 2}));
        EXPECT_EQ(events, (std::vector<std::string>{target->name + " enter", target->name + " press", target->name + " release",
                                                     target->name + " click", target->name + " exit"}));
        events.clear();
        // One tap 2 pixels left of the widget and one 2 pixels below it; the list must stay empty
        // after both.
        tap(reference({r.x - 2, r.y + r.height / 2}));
        tap(reference({r.x + r.width / 2, r.y + r.height + 2}));
        EXPECT_EQ(events, std::vector<std::string>{}) << target->name;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, WidgetLayout,
                         ::testing::Values(Screen{{1280, 720}, 1}, Screen{{1920, 1080}, 1.5f},
                                           // 4:3 meets width and height halfway (on a log scale)
                                           Screen{{1024, 768}, std::sqrt(1024.0f / 1280 * (768.0f / 720))}),
                         [](const auto& info) {
                             // Cast to int because a float would print as 1280.000000, and a dot
                             // is not allowed in a test name.
                             return std::to_string(static_cast<int>(info.param.size.x)) + "x" +
                                    std::to_string(static_cast<int>(info.param.size.y));
                         });

TEST_F(UiFixture, MatchingWidthOrHeightChoosesTheScale) {
    UiRoot* r = root->GetComponent<UiRoot>();
    struct Case {
        float match;
        Vec2 screen;
        float scale;
    };
    // 2560x720 is twice the design width and exactly its height, so 0 follows the width, 1 the
    // height, and 0.5 gives sqrt(2 * 1). A screen without size falls back to 1.
    for (const Case& c : {Case{0, {2560, 720}, 2}, Case{1, {2560, 720}, 1}, Case{0.5f, {2560, 720}, std::sqrt(2.0f)},
                          Case{0.5f, {0, 0}, 1}}) {
        r->matchWidthOrHeight = c.match;
        EXPECT_NEAR(r->scaleFor(c.screen), c.scale, 1e-4f) << c.match;
    }
}

TEST_F(UiFixture, AWidgetReparentedUnderTheRootLandsOnTheScreenPoint) {
    PointerEvents::of(engine).setScreenSize({1920, 1080});
    SceneObject& panel = widget(*root, "Panel", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {300, 300});
    panel.transform().setLocalScale({0.5f, 0.5f, 1});
    SceneObject& effect = widget(panel, "Effect", {1, 1}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {40, 40});
    // The point is in real screen pixels, not reference pixels, and is where the pivot goes, here
    // the effect's centre.
    ASSERT_TRUE(root->GetComponent<UiRoot>()->adopt(effect, {960, 300}));
    EXPECT_EQ(effect.transform().parent(), root);
    Rect r = effect.GetComponent<Widget>()->screenRect();
    EXPECT_NEAR(r.x + r.width / 2, 960, 0.01f);
    EXPECT_NEAR(r.y + r.height / 2, 300, 0.01f);
    EXPECT_NEAR(r.width, 60, 0.01f);  // 40 units at 1.5 pixels each, no longer under the half-size panel

    // Placed inside a scaled parent, the point still lands under the pivot.
    SceneObject& mark = widget(panel, "Mark", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {-200, -200});
    ASSERT_TRUE(mark.GetComponent<Widget>()->placeAt({400, 800}));
    r = mark.GetComponent<Widget>()->screenRect();
    EXPECT_NEAR(r.x, 400, 0.01f);
    // The pivot is the bottom-left corner and y runs down, so the placed point is the rectangle's
    // y plus its height.
    EXPECT_NEAR(r.y + r.height, 800, 0.01f);

    SceneObject& plain = object("Plain");
    // Plain has no Widget, so adopt refuses it and leaves its parent alone.
    EXPECT_FALSE(root->GetComponent<UiRoot>()->adopt(plain, {0, 0}));
    EXPECT_EQ(plain.transform().parent(), nullptr);
    // A widget outside any root has nothing to be laid out in and reports an empty rectangle.
    EXPECT_EQ(object("Loose").AddComponent<Widget>()->screenRect(), Rect{});
}

}  // namespace
}  // namespace uitest
