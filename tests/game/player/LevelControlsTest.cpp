// The level scene's on-screen controls as a thumb meets them: every face lights while held and
// comes back when let go, the power dart leaves once its throw effect has played (a double tap
// spends one), and the god button takes a dart hit where it was touched before god mode starts.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.hpp"
#include "game/core/GlobalValue.hpp"
#include "game/player/DartButtonManager.hpp"
#include "game/player/DartChooseUiFx.hpp"
#include "game/player/Player.hpp"
#include "game/ui/LevelScene.hpp"
#include "game/ui/TutorialFlag.hpp"

namespace game {
namespace {

// Works on the real level scene instead of hand-made buttons, so names, sprites and wiring come
// from the game's own content.
class LevelControls : public testsupport::LevelScene {
protected:
    // Gives null when the controls or the path are missing, so tests assert on the result before
    // they use it.
    engine::SceneObject* control(const std::string& path) {
        engine::SceneObject* controls = engine.Find("Controls");
        return controls ? controls->findChild(path) : nullptr;
    }
    // The result goes to the pointer queue as it is: screenRect and pointer positions share the
    // same coordinates, so y is not flipped here.
    static engine::Vec2 centre(const engine::SceneObject& o) {
        const engine::Rect r = o.GetComponent<engine::Widget>()->screenRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void finger(engine::PointerPhase phase, engine::Vec2 at) { engine::Input::of(engine).queuePointer(phase, {1, 7}, at); }
    // Down and up are queued together and handled in one frame, so a button has to react to a
    // press that is already over when the frame ends.
    void tap(engine::Vec2 at) {
        finger(engine::PointerPhase::Down, at);
        finger(engine::PointerPhase::Up, at);
        frames(1);
    }
    // A missing object or image comes back as readable text, so the comparison fails with the path
    // in its message instead of crashing.
    std::string face(const std::string& path) {
        engine::SceneObject* o = control(path);
        const engine::Image* image = o ? o->GetComponent<engine::Image>() : nullptr;
        return image ? image->sprite.name() : "(no image at " + path + ")";
    }
};

TEST_F(LevelControls, EveryActionButtonShowsItsHeldFaceUnderTheThumbAndItsOwnFaceWhenLetGo) {
    startLevel();
    // The runs and dashes below must not reach the sign, whose panel would take the touches.
    for (TutorialFlag* sign : engine.FindObjectsOfType<TutorialFlag>()) sign->sceneObject().SetActive(false);
    struct Case {
        const char* layout;
        const char* button;
        const char* sprite;
        const char* fill;  // the bright dial over a dim face (one press lights both), or null
    };
    const Case cases[] = {
        {"PLATFORM", "Left", "Controls/left", nullptr},   {"PLATFORM", "Right", "Controls/right", nullptr},
        {"PLATFORM", "Down", "Controls/down", nullptr},   {"PLATFORM", "Jump", "Controls/jump", nullptr},
        {"PLATFORM", "Melee", "Controls/melee", nullptr}, {"PLATFORM", "Power", "Controls/power", nullptr},
        {"PLATFORM", "Dash", "Controls/dashDim", "Controls/dash"}, {"PLATFORM", "Dart", "Controls/dartDim", "Controls/dart"},
        {"RUNNER", "Jump", "Controls/jump", nullptr},     {"RUNNER", "Melee", "Controls/melee", nullptr},
        {"RUNNER", "Dash", "Controls/dashDim", "Controls/dash"},   {"RUNNER", "Dart", "Controls/dartDim", "Controls/dart"},
    };
    for (const Case& c : cases) {
        // Level Map 1 plays the platform layout; the runner one is shown by hand to be pressed.
        const bool runner = std::string(c.layout) == "RUNNER";
        // Only one layout is active at a time, as both hold buttons with the same names and one
        // could take touches meant for the other.
        control("PLATFORM")->SetActive(!runner);
        control("RUNNER")->SetActive(runner);
        const std::string button = std::string(c.layout) + "/" + c.button;
        ASSERT_NE(control(button), nullptr) << button;
        const engine::Vec2 at = centre(*control(button));
        // For a button with a dial both pictures must change together: holding Dash gives
        // "Controls/dashDimHeld/0" on the face and "Controls/dashHeld/0" on the Fill child.
        auto expect = [&](const char* when, bool held) {
            EXPECT_EQ(face(button), std::string(c.sprite) + (held ? "Held/0" : "/0")) << button << " " << when;
            if (c.fill) {
                EXPECT_EQ(face(button + "/Fill"), std::string(c.fill) + (held ? "Held/0" : "/0")) << button << " " << when;
            }
        };
        expect("before the press", false);
        finger(engine::PointerPhase::Down, at);
        frames(1);
        expect("held", true);
        // Five more frames show that the held face lasts as long as the thumb stays down and is
        // not just a flash at the press.
        frames(5);
        expect("still held", true);
        finger(engine::PointerPhase::Up, at);
        frames(1);
        expect("let go", false);
    }
}

TEST_F(LevelControls, AButtonHiddenUnderTheThumbComesBackUnpressed) {
    startLevel();
    engine::SceneObject* jump = control("PLATFORM/Jump");
    ASSERT_NE(jump, nullptr);
    finger(engine::PointerPhase::Down, centre(*jump));
    frames(1);
    ASSERT_EQ(face("PLATFORM/Jump"), "Controls/jumpHeld/0");
    // The finger is never lifted, so no release arrives to restore the face; hiding the button has
    // to end the press.
    jump->SetActive(false);  // as a tutorial sign hides it
    frames(1);
    jump->SetActive(true);
    frames(1);
    EXPECT_EQ(face("PLATFORM/Jump"), "Controls/jump/0");
}

TEST_F(LevelControls, APowerDartLeavesOnceItsThrowHasPlayedAndADoubleTapSpendsOne) {
    startLevel();
    GlobalValue::powerBullet(3);  // after the first run's stock is given
    DartButtonManager* manager = DartButtonManager::Instance.get();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(control("PLATFORM/Power"), nullptr);
    const engine::Vec2 at = centre(*control("PLATFORM/Power"));

    tap(at);
    EXPECT_TRUE(manager->isWorking);
    ASSERT_EQ(engine.FindObjectsOfType<DartChooseUiFx>().size(), 1u) << "the throw plays at the thumb";
    EXPECT_EQ(GlobalValue::powerBullet(), 3) << "nothing leaves before the throw has played";
    frames(3);
    // The first throw is only a few frames old, so this tap meets a busy manager and must be
    // dropped, not kept for later.
    tap(at);
    EXPECT_EQ(engine.FindObjectsOfType<DartChooseUiFx>().size(), 1u) << "one throw at a time";

    // The effect lasts about 15 frames and some have gone by since the first tap, which leaves
    // roughly 11. The bounds of 8 and 20 allow for rounding but catch an effect that ends at once
    // or hangs.
    const int waited = until([&] { return !manager->isWorking; }, 60);
    EXPECT_GE(waited, 8);
    EXPECT_LT(waited, 20) << "a quarter of a second of effect";
    EXPECT_EQ(GlobalValue::powerBullet(), 2) << "the power dart leaves as the effect ends";
    EXPECT_TRUE(engine.FindObjectsOfType<DartChooseUiFx>().empty());
    // A second of waiting gives a throw that was wrongly stored by the second tap time to spend
    // another dart.
    frames(60);
    EXPECT_EQ(GlobalValue::powerBullet(), 2) << "the second tap threw nothing";

    tap(at);  // free again: the next tap throws the next one
    until([&] { return !manager->isWorking; }, 60);
    EXPECT_EQ(GlobalValue::powerBullet(), 1);
}

TEST_F(LevelControls, ARestartWhileTheThrowPlaysLeavesTheNextLevelsButtonFree) {
    startLevel();
    GlobalValue::powerBullet(3);
    tap(centre(*control("PLATFORM/Power")));
    ASSERT_TRUE(DartButtonManager::Instance->isWorking);
    // Kept to tell the new level's manager from the old one, which is still in place and playing
    // just after the restart is asked for.
    const engine::Ref<GameManager> before = GameManager::Instance;
    menu().RestartGame();
    // The instance must be set, differ from the old one and be playing; any one of these alone
    // could hold too early. A result of 400 would mean that the wait ran out.
    ASSERT_LT(until([&] { return GameManager::Instance && GameManager::Instance != before && game().State() == GameState::Playing; }, 400), 400);
    EXPECT_EQ(GlobalValue::powerBullet(), 3) << "the throw went with its level";
    ASSERT_TRUE(DartButtonManager::Instance);
    EXPECT_FALSE(DartButtonManager::Instance->isWorking);
    // A busy state carried over from the old level would make the button ignore this tap, and the
    // stock would stay at 3.
    tap(centre(*control("PLATFORM/Power")));
    until([&] { return !DartButtonManager::Instance->isWorking; }, 60);
    EXPECT_EQ(GlobalValue::powerBullet(), 2);
}

TEST_F(LevelControls, TheGodButtonTakesADartHitWhereTouchedThenGodModeStarts) {
    startLevel();
    GlobalValue::storeGod(2);
    frames(1);
    engine::SceneObject* button = control("God/Button");
    ASSERT_TRUE(button && button->activeInHierarchy()) << "shown while the stock lasts";
    // Ten pixels right of the centre and eight above it, so a mark simply drawn at the button's
    // centre would miss the 1.5 pixel tolerance.
    const engine::Vec2 at = centre(*button) + engine::Vec2{10, -8};

    tap(at);
    engine::SceneObject* mark = button->findChild("DartHitMark");
    ASSERT_NE(mark, nullptr) << "the hit is drawn on the button";
    const engine::Vec2 drawn = centre(*mark);
    EXPECT_NEAR(drawn.x, at.x, 1.5f);
    EXPECT_NEAR(drawn.y, at.y, 1.5f);
    // The press only starts the wait; the stock is spent and god mode begins when the delayed call
    // arrives, about 15 frames later.
    EXPECT_FALSE(game().Player()->GodMode);

    frames(15);
    EXPECT_TRUE(game().Player()->GodMode) << "a quarter of a second later";
    EXPECT_EQ(GlobalValue::storeGod(), 1);
    frames(30);
    EXPECT_EQ(button->findChild("DartHitMark"), nullptr) << "the mark goes once shown";
}

}  // namespace
}  // namespace game
