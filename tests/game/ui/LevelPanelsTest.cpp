// The level's smaller panels in the real level scene: the tutorial a sign opens, the floating texts
// over world points, and the not-enough-coins panel.
#include <gtest/gtest.h>

#include "LevelScene.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "engine/ui/Text.hpp"
#include "game/player/Player.hpp"
#include "game/ui/FloatingText.hpp"
#include "game/ui/FloatingTextManager.hpp"
#include "game/ui/NotEnoughCoins.hpp"
#include "game/ui/Tutorial.hpp"
#include "game/ui/TutorialFlag.hpp"

namespace game {
namespace {

// Runs level 1 frame by frame and checks three pieces of interface against the state of the run: a
// sign's panel that stops time, a pooled text placed over a world point, and a panel opened by a
// direct call. Each test calls startLevel first, because the player, the menu and the panels are
// reached through objects of the loaded scene. Keys and touches are queued in the engine's input
// and take effect as frames run, so the checks come after at least one frame.
class LevelPanels : public testsupport::LevelScene {
protected:
    // Needs a loaded level: both the manager and its player are dereferenced here.
    Player& runner() { return *game().Player(); }
    float x() { return runner().transform().position().x; }
    // Instance is tested first, so the answer is plainly false while no tutorial exists.
    bool tutorialOpen() { return Tutorial::Instance && shown(Tutorial::Instance->Panel); }
};

TEST_F(LevelPanels, TheFirstSignOpensItsTutorialOnceAndTheRunWaitsForItsButton) {
    startLevel();
    auto& input = engine::Input::of(engine);
    input.queueKey(engine::Key::Right, true);
    // The helper gives up at its limit and returns the frames used, so only a result below 300
    // proves that the panel opened.
    ASSERT_LT(until([&] { return tutorialOpen(); }, 300), 300) << "the sign near the start opens the tutorial";
    const TutorialFlag* sign = engine.FindObjectOfType<TutorialFlag>();
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(Tutorial::Instance->ImageTut->sprite, sign->tutorialSprite);
    EXPECT_EQ(Tutorial::Instance->TextTut->text, sign->message);
    EXPECT_EQ(menu().openPanel(), "Tutorial");
    EXPECT_EQ(engine.time.timeScale, 0);
    EXPECT_LT(runner().velocity.x, 0.2f) << "the run stops at the sign (but for the opening frame's step)";
    // Taken with Right still held. The exact comparison 60 frames later can hold because a time
    // scale of 0 gives no movement, and the same mark later shows that the run resumed.
    const float at = x();
    frames(60);
    EXPECT_EQ(x(), at) << "nothing moves while the panel is open, Right held or not";

    // The time scale is still 0 during this touch, so the button has to answer without game time
    // passing.
    touch("Tutorial/Panel/Box/Ok");
    EXPECT_FALSE(tutorialOpen());
    EXPECT_EQ(engine.time.timeScale, 1);
    frames(30);
    EXPECT_GT(x(), at + 0.5f) << "the held key runs on";

    // Back past the sign and on again: it has had its say.
    input.queueKey(engine::Key::Right, false);
    input.queueKey(engine::Key::Left, true);
    frames(150);
    // If the runner had not got back past the sign, the last check would prove nothing, so the
    // test stops here. A panel that opened again would also stop time and keep the runner from
    // reaching the far side.
    ASSERT_LT(x(), sign->transform().position().x - 1);
    input.queueKey(engine::Key::Left, false);
    input.queueKey(engine::Key::Right, true);
    frames(240);
    EXPECT_GT(x(), sign->transform().position().x + 1);
    EXPECT_FALSE(tutorialOpen()) << "a sign opens its panel once";
}

TEST_F(LevelPanels, AFloatingTextComesFromThePoolSitsOverItsPointAndGoesBack) {
    startLevel();
    FloatingTextManager* texts = FloatingTextManager::Instance.get();
    ASSERT_NE(texts, nullptr);
    const engine::Vec2 owner = runner().transform().position().xy() + engine::Vec2{2, 0};
    FloatingTextParameter para;
    para.message = "NEED A KEY!";
    texts->ShowText(para, owner);
    const FloatingText* shownText = nullptr;
    // Pooled texts wait switched off, so the search takes in inactive children and the test on the
    // hierarchy picks out the one in use.
    for (const FloatingText* t : menu().sceneObject().GetComponentsInChildren<FloatingText>(true))
        if (t->sceneObject().activeInHierarchy()) shownText = t;
    ASSERT_NE(shownText, nullptr) << "the text is shown under the interface";
    EXPECT_EQ(shownText->floatingText->text, "NEED A KEY!");
    EXPECT_EQ(shownText->floatingText->color, para.textColor);
    frames(1);
    const engine::Vec2 screen = engine::PointerEvents::of(engine).screenSize();
    const engine::Vec2 want = engine::Camera::main()->worldToScreen({owner.x, owner.y + 1, 0}, screen);
    const engine::Rect r = shownText->GetComponent<engine::Widget>()->screenRect();
    EXPECT_NEAR(r.x + r.width / 2, want.x, 1) << "one unit over its owner";
    EXPECT_NEAR(r.y + r.height / 2, want.y, 1);

    frames(90);
    EXPECT_FALSE(shownText->sceneObject().activeSelf()) << "handed back to the pool after 1.5 s";
    para.message = "LOCKED";
    texts->ShowText(para, owner);
    int showing = 0;
    // A visible text with the old words adds 0, so a total of 1 means that exactly one shows the
    // new ones.
    for (const FloatingText* t : menu().sceneObject().GetComponentsInChildren<FloatingText>(true))
        if (t->sceneObject().activeInHierarchy()) showing += t->floatingText->text == "LOCKED";
    EXPECT_EQ(showing, 1) << "the next pooled text shows its own words";
}

TEST_F(LevelPanels, TheNotEnoughCoinsPanelIsHiddenUntilAskedAndItsButtonClosesIt) {
    startLevel();
    NotEnoughCoins* coins = NotEnoughCoins::Instance.get();
    ASSERT_NE(coins, nullptr);
    EXPECT_FALSE(shown(coins->Panel));
    // Opened by a direct call but closed by touch, so the second half also covers the button's
    // binding in the scene.
    coins->ShowUp();
    EXPECT_TRUE(shown(coins->Panel));
    touch("NotEnoughCoins/Panel/Box/Ok");
    EXPECT_FALSE(shown(coins->Panel));
}

}  // namespace
}  // namespace game
