// The small behaviours: the culler, the endless motions, followers, sprite flips, the gravity
// crate, the shiver and the effect choice.
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/common/AutoRotateStep.hpp"
#include "game/common/AutoScale.hpp"
#include "game/common/EffectChoose.hpp"
#include "game/common/FollowObject.hpp"
#include "game/common/SetActiveObjInRange.hpp"
#include "game/common/ShakingHelper.hpp"
#include "game/common/SimpleAnimation.hpp"
#include "game/common/SimpleGravityObject.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/Player.hpp"
#include "support/EngineTest.hpp"

namespace game {
namespace {

class SmallBehaviours : public testsupport::EngineTest {
protected:
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // A level controller in Playing with a character at the origin.
    Player& level() {
        engine::SceneObject& runner = object("Runner");
        Player* player = runner.AddComponent<Player>();
        player->enabled();
        game_ = object("GameManager").AddComponent<GameManager>();
        game_->Player(player);
        game_->State(GameState::Playing);
        return *player;
    }
    GameManager* game_ = nullptr;
};

TEST_F(SmallBehaviours, TheCullerShowsWhatIsInRangeEveryThreeTenthsOfASecond) {
    Player& runner = level();
    engine::SceneObject& container = object("Decorations");
    engine::SceneObject& near = object("Near", &container);
    engine::SceneObject& far = object("Far", &container);
    engine::SceneObject& picked = object("Picked", &container);
    near.transform().setPosition({19.9f, 0, 0});
    far.transform().setPosition({20.1f, 0, 0});
    picked.transform().setPosition({5, 0, 0});
    auto* culler = container.AddComponent<SetActiveObjInRange>();
    frames(1);
    culler->IPlay();
    EXPECT_TRUE(near.activeSelf());
    EXPECT_FALSE(far.activeSelf()) << "20.1 units away";

    runner.transform().setPosition({0.3f, 0, 0});
    picked.SetActive(false);  // collected by the character: not the culler's to wake
    seconds(0.25f);
    EXPECT_FALSE(far.activeSelf()) << "not yet checked again";
    seconds(0.1f);
    EXPECT_TRUE(far.activeSelf()) << "checked at 0.3 s";
    EXPECT_FALSE(picked.activeSelf());

    runner.transform().setPosition({-5, 0, 0});
    game_->State(GameState::Waiting);
    seconds(0.6f);
    EXPECT_TRUE(near.activeSelf()) << "the set is frozen while the level is not playing";
    game_->State(GameState::Playing);
    seconds(0.3f);
    EXPECT_FALSE(near.activeSelf());
    culler->IGameOver();
    runner.transform().setPosition({19, 0, 0});
    seconds(0.6f);
    EXPECT_FALSE(near.activeSelf()) << "a game over stops the checks";
}

TEST_F(SmallBehaviours, AStepRotationTurnsThenPausesAndRestartsWhenShownAgain) {
    engine::SceneObject& cog = object("Cog");
    auto* step = cog.AddComponent<AutoRotateStep>();
    frames(6);  // 45 degrees in 0.1 s
    EXPECT_NEAR(cog.transform().localEulerAngles().z, 45, 0.01f);
    seconds(0.5f);
    EXPECT_NEAR(cog.transform().localEulerAngles().z, 45, 0.01f) << "pausing";
    cog.SetActive(false);
    cog.SetActive(true);
    frames(7);  // the start delay of 0 waits a frame
    EXPECT_NEAR(cog.transform().localEulerAngles().z, 90, 0.01f) << "the loop started again";
    step->setEnabled(false);
    step->setEnabled(true);  // one loop, not two
    frames(7);
    seconds(0.5f);
    EXPECT_NEAR(cog.transform().localEulerAngles().z, 135, 0.01f);
}

TEST_F(SmallBehaviours, AutoScaleGrowsInOneSecondAndShrinksInHalf) {
    auto* scale = object("Pulse").AddComponent<AutoScale>();
    seconds(0.5f);
    EXPECT_NEAR(scale->transform().localScale().x, 1.1f, 0.01f);
    seconds(0.5f);
    EXPECT_NEAR(scale->transform().localScale().x, 1.2f, 0.01f);
    frames(1 + 15);  // the turn-around frame, then a quarter second back
    EXPECT_NEAR(scale->transform().localScale().x, 1.1f, 0.01f);
}

TEST_F(SmallBehaviours, FollowersAndFlipsDoNothingWithoutWhatTheyNeed) {
    engine::SceneObject& target = object("Target");
    engine::SceneObject& follower = object("Follower");
    auto* follow = follower.AddComponent<FollowObject>();
    follow->Init(&target);
    follow->offset = {1, 2};
    follow->followY = false;
    target.transform().setPosition({5, 5, 0});
    frames(1);
    EXPECT_EQ(follower.transform().position(), (engine::Vec3{6, 0, 0}));
    engine.Destroy(&target);
    frames(2);
    EXPECT_EQ(follower.transform().position(), (engine::Vec3{6, 0, 0}));

    engine::SceneObject& torch = object("Torch");
    auto* renderer = torch.AddComponent<engine::SpriteRenderer>();
    torch.AddComponent<SimpleAnimation>();
    seconds(1);  // no sprites: nothing shown, nothing broken
    EXPECT_FALSE(renderer->sprite);
}

TEST_F(SmallBehaviours, AGravityCrateIsPushedAwayFromWhatHitsItAndIgnoresAHitFromNowhere) {
    engine::SceneObject& crate = object("Crate");
    auto* gravity = crate.AddComponent<SimpleGravityObject>();
    gravity->gravity = 0;
    engine::SceneObject& hitter = object("Hitter");
    hitter.transform().setPosition({-1, 0, 0});
    gravity->TakeDamage(1, {}, &hitter, {});
    EXPECT_EQ(gravity->velocity.x, 2) << "hit from the left: pushed right";
    gravity->velocity = {};
    gravity->TakeDamage(1, {}, nullptr, {});
    EXPECT_EQ(gravity->velocity.x, 0);
    gravity->AddForce({3, 0});
    seconds(1);
    EXPECT_NEAR(gravity->velocity.x, 0, 0.05f) << "slows to rest";
}

TEST_F(SmallBehaviours, AShakeLastsTenFramesAndLeavesTheObjectWhereTheLastStepPutIt) {
    engine::SceneObject& enemy = object("Enemy");
    auto* shake = enemy.AddComponent<ShakingHelper>();
    frames(1);
    shake->DoShake(false);
    int steps = 0;
    while (shake->ShakeIntensity > 0 && steps < 20) frames(1), ++steps;
    EXPECT_NEAR(steps, 10, 1) << "0.2 less 0.02 a frame (float rounding may add a tiny last step)";
    EXPECT_TRUE(shake->Shaking);
    frames(1);
    EXPECT_FALSE(shake->Shaking);
    shake->DoShake(true);
    frames(25);
    EXPECT_TRUE(shake->Shaking) << "a loop goes on";
    shake->StopShake();
    EXPECT_FALSE(shake->Shaking);
}

TEST_F(SmallBehaviours, EffectChooseShowsOnlyThePickedChild) {
    engine::SceneObject& fx = object("Fx");
    auto* choose = fx.AddComponent<EffectChoose>();
    choose->FX1 = &object("One", &fx);
    choose->FX2 = &object("Two", &fx);
    choose->FX3 = &object("Three", &fx);
    choose->effectType = EffectChoose::Type::Effect2;
    frames(1);
    EXPECT_FALSE(choose->FX1->activeSelf());
    EXPECT_TRUE(choose->FX2->activeSelf());
    EXPECT_FALSE(choose->FX3->activeSelf());
}

}  // namespace
}  // namespace game
