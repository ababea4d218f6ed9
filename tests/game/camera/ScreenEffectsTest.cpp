// Fades, the black screens, the level's fade-in and the scrolling backgrounds.
#include <gtest/gtest.h>

#include "engine/render/RepeatingBackground.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/WidgetGroup.hpp"
#include "game/camera/BackGroundController.hpp"
#include "game/camera/BlackScreenSprite.hpp"
#include "game/camera/BlackScreenUI.hpp"
#include "game/camera/CameraFadeInEffect.hpp"
#include "game/camera/MMFade.hpp"
#include "game/camera/WaterScrollingEffect.hpp"
#include "support/EngineTest.hpp"

namespace game {
namespace {

// Starts fades from a component of its own, as callers do.
class Fader : public engine::Component {};
DUSK_COMPONENT(Fader);

class ScreenEffects : public testsupport::EngineTest {
protected:
    ScreenEffects() { frames(1); }  // a first frame, so fades read a frame time
    // Adds a fresh component on each call, so fades started one after another don't share an
    // owner.
    Fader& fader() { return *object("Fader").AddComponent<Fader>(); }
};

// Alpha follows the ease 3t² - 2t³ from 1 down to 0. A quarter of the way in, that is 0.1875 -
// 0.03125 = 0.15625, leaving 0.84375; three quarters in, the two values swap.
TEST_F(ScreenEffects, AFadeEasesTheAlphaOnlyAndEndsExactlyOnTheGoal) {
    auto* image = object("Overlay").AddComponent<engine::Image>();
    image->color = {1, 0, 0, 1};
    fader().StartRoutine(MMFade::FadeImage(image, 1, {0, 0, 1, 0}));
    // Read before any frame runs: StartRoutine carries the fade through its first write at once.
    EXPECT_EQ(image->color.b, 1) << "red, green and blue are the goal's from the first frame";
    EXPECT_EQ(image->color.r, 0);
    struct Row {
        int frame;
        float alpha;
    } rows[] = {{15, 0.84375f}, {30, 0.5f}, {45, 0.15625f}};
    int at = 0;
    for (const Row& r : rows) {
        // Rows hold frames since the start, so only the difference to the previous row is run, 15
        // each time.
        frames(r.frame - at);
        at = r.frame;
        EXPECT_NEAR(image->color.a, r.alpha, 1e-4f) << "at " << r.frame / 60.0f << " s";
    }
    // 61 frames in all, one past the full second, so the last write has happened and the goal can
    // be compared exactly.
    frames(16);
    EXPECT_EQ(image->color.a, 0) << "exactly the goal at the end";
}

TEST_F(ScreenEffects, AFadeStallsWhileTimeStandsStillAndEndsQuietlyWithItsTarget) {
    auto* group = object("Group").AddComponent<engine::WidgetGroup>();
    fader().StartRoutine(MMFade::FadeCanvasGroup(group, 1, 0));
    frames(30);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
    engine.time.timeScale = 0;
    frames(1);  // the step the last frame time made is written
    // Taken after the extra frame; a value read before it would be one step old and the comparison
    // below would fail.
    const float half = group->alpha;
    frames(60);
    EXPECT_EQ(group->alpha, half);
    engine.time.timeScale = 1;
    auto* sprite = object("Sprite").AddComponent<engine::SpriteRenderer>();
    fader().StartRoutine(MMFade::FadeSpriteRenderer(sprite, 1, {1, 1, 1, 0}));
    frames(5);
    // Five frames into a fade of 60, so the routine is still running when its target goes.
    engine.Destroy(&sprite->sceneObject());
    frames(120);  // no crash, nothing written
    // The stalled fade went on from the middle once time ran again; its remaining half second fits
    // easily into the 125 frames since.
    EXPECT_EQ(group->alpha, 0);
}

// A duration of zero or less writes the goal inside StartRoutine, with no frame needed. The alphas
// 0.25 and 0.75 are exact in binary, so plain equality holds.
TEST_F(ScreenEffects, AFadeOfNoTimeOrWithoutTargetSetsTheGoalAtOnceOrNothing) {
    auto* image = object("Overlay").AddComponent<engine::Image>();
    fader().StartRoutine(MMFade::FadeImage(image, 0, {0, 0, 0, 0.25f}));
    EXPECT_EQ(image->color.a, 0.25f);
    fader().StartRoutine(MMFade::FadeImage(image, -1, {0, 0, 0, 0.75f}));
    EXPECT_EQ(image->color.a, 0.75f);
    fader().StartRoutine(MMFade::FadeImage({}, 1, {0, 0, 0, 0}));  // ends at once
    frames(2);
}

TEST_F(ScreenEffects, TheBlackScreenCoversInItsTimeAndClearsFromFullyCovered) {
    engine::SceneObject& overlay = object("BlackScreen");
    auto* group = overlay.AddComponent<engine::WidgetGroup>();
    auto* image = overlay.AddComponent<engine::Image>();
    auto* black = overlay.AddComponent<BlackScreenUI>();
    ASSERT_EQ(BlackScreenUI::instance.get(), black);
    // Already clear when the component has been added, before a frame could show the overlay.
    EXPECT_EQ(group->alpha, 0);
    black->Show(2, {0.2f, 0.1f, 0.3f, 1});
    EXPECT_EQ(image->color, (engine::Color{0.2f, 0.1f, 0.3f, 1}));
    frames(60);
    // 60 frames are one of the two seconds, the midpoint of the fade. The group's alpha does the
    // covering while the image keeps the colour it was given.
    EXPECT_NEAR(group->alpha, 0.5f, 1e-3f);
    frames(61);
    EXPECT_EQ(group->alpha, 1);
    black->Hide(0.5f);
    // Hide begins at full cover, and its first write must not make the screen jump.
    EXPECT_EQ(group->alpha, 1);
    frames(31);
    EXPECT_EQ(group->alpha, 0);

    engine::SceneObject& page = object("PageTurn");
    auto* sprite = page.AddComponent<engine::SpriteRenderer>();
    sprite->color = {0, 0, 0, 1};
    auto* turn = page.AddComponent<BlackScreenSprite>();
    EXPECT_EQ(sprite->color.a, 0) << "invisible until shown";
    // With no time to spend, Show covers at once; here the alpha belongs to the sprite's own
    // colour, not to a group.
    turn->Show(0);
    EXPECT_EQ(sprite->color.a, 1);
    turn->Hide(1);
    frames(61);
    EXPECT_EQ(sprite->color.a, 0);
}

TEST_F(ScreenEffects, TheLevelFadesInFromItsColourAndTheOverlayGoes) {
    engine::SceneObject& o = object("FadeIn");
    auto* image = o.AddComponent<engine::Image>();
    auto* fade = o.AddComponent<CameraFadeInEffect>();
    fade->color = {0, 0, 0, 1};
    fade->time = 1;
    // Turns empty when the object is destroyed, which makes it the one thing here that may still
    // be asked after the fade; the image and component pointers may not.
    engine::Ref<engine::SceneObject> handle = &o;
    frames(31);
    EXPECT_NEAR(image->color.a, 0.5f, 0.02f);
    frames(31);
    EXPECT_FALSE(handle);
}

// The offset is speed times distance moved, less its whole turns and with the sign kept: 0.1 x 25
// = 2.5 gives 0.5, and -25 gives -0.5.
TEST_F(ScreenEffects, ParallaxLayersScrollByTheirRateOfTheCamerasMove) {
    engine::SceneObject& camera = object("Camera");
    struct Row {
        float speed, moved, offset;
    } rows[] = {{0.1f, 25, 0.5f}, {0.1f, -25, -0.5f}, {0.25f, 2, 0.5f}, {0, 40, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.speed << " x " << r.moved);
        // Starts away from zero so that a layer using the camera's position instead of its move
        // would fail: 0.1 x 28 = 2.8 would give 0.8.
        camera.transform().setPosition({3, 0, -10});
        engine::SceneObject& o = object("Backdrop");
        auto* back = o.AddComponent<engine::RepeatingBackground>();
        auto* parallax = o.AddComponent<BackGroundController>();
        parallax->Background = back;
        parallax->speedBG = r.speed;
        parallax->target = &camera;
        // The layer needs a frame with the camera still at its start, from which the move is then
        // measured.
        frames(1);
        camera.transform().setPosition({3 + r.moved, 0, -10});
        frames(1);
        EXPECT_NEAR(back->offset.x, r.offset, 1e-4f);
        engine.Destroy(&o);
    }
    auto* water = object("Water").AddComponent<engine::RepeatingBackground>();
    water->sceneObject().AddComponent<WaterScrollingEffect>()->speed = 0.5f;
    frames(1);
    // Water scrolls with the engine's clock and not with a camera, so the time is read after the
    // frame that set the offset, and includes every frame run earlier in the test.
    const double t = engine.time.time;
    EXPECT_NEAR(water->offset.x, std::fmod(0.5 * t, 1.0), 1e-5);
}

}  // namespace
}  // namespace game
