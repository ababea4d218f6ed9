// The small behaviours: the culler, the endless motions, followers, sprite flips, the gravity
// crate, the shiver, the effect choice, the probes, path lines, debris and the animation aids.
#include <gtest/gtest.h>

#include "engine/content/ProjectSettings.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Body.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/common/AutoRotateStep.hpp"
#include "game/common/AutoScale.hpp"
#include "game/common/AutoSetBoolAnim.hpp"
#include "game/common/BlockDestroyEffect.hpp"
#include "game/common/DrawLineHelper.hpp"
#include "game/common/EffectChooseHelper.hpp"
#include "game/common/FollowPlayerOffset.hpp"
#include "game/common/RayCastCheckCollision.hpp"
#include "game/common/SetLayerFollowPlayer.hpp"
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
    // Adding 0.5 before the cast rounds to the nearest frame instead of cutting off: 0.25 s gives
    // 15 frames and 2.9 s gives 174, even if the float product lands just below the whole number.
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
    // Null until level() has run, so a test that changes the game state has to call level() first.
    GameManager* game_ = nullptr;
};

TEST_F(SmallBehaviours, TheCullerShowsWhatIsInRangeEveryThreeTenthsOfASecond) {
    Player& runner = level();
    engine::SceneObject& container = object("Decorations");
    engine::SceneObject& near = object("Near", &container);
    engine::SceneObject& far = object("Far", &container);
    engine::SceneObject& picked = object("Picked", &container);
    // The two positions sit just either side of a range of 20 units from the character at the
    // origin.
    near.transform().setPosition({19.9f, 0, 0});
    far.transform().setPosition({20.1f, 0, 0});
    picked.transform().setPosition({5, 0, 0});
    auto* culler = container.AddComponent<SetActiveObjInRange>();
    frames(1);
    culler->IPlay();
    EXPECT_TRUE(near.activeSelf());
    EXPECT_FALSE(far.activeSelf()) << "20.1 units away";

    // Far is now 19.8 units away and due to be shown, but not before the next check. Picked is 4.7
    // units away, so distance alone would show it again; it must stay hidden because something
    // other than the culler switched it off.
    runner.transform().setPosition({0.3f, 0, 0});
    picked.SetActive(false);  // collected by the character: not the culler's to wake
    seconds(0.25f);
    EXPECT_FALSE(far.activeSelf()) << "not yet checked again";
    seconds(0.1f);
    EXPECT_TRUE(far.activeSelf()) << "checked at 0.3 s";
    EXPECT_FALSE(picked.activeSelf());

    // Near is now 24.9 units away. The 0.6 s spent waiting would cover two checks, so it would be
    // hidden by now if they still ran.
    runner.transform().setPosition({-5, 0, 0});
    game_->State(GameState::Waiting);
    seconds(0.6f);
    EXPECT_TRUE(near.activeSelf()) << "the set is frozen while the level is not playing";
    game_->State(GameState::Playing);
    seconds(0.3f);
    EXPECT_FALSE(near.activeSelf());
    culler->IGameOver();
    // Near is 0.9 units away and a check would show it. The game state is still Playing, so it is
    // the IGameOver call that keeps the checks from running.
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
    // Hidden in the middle of the pause. The new loop turns a further 45 degrees from the angle
    // already reached, not from zero, so the cog ends at 90.
    cog.SetActive(false);
    cog.SetActive(true);
    frames(7);  // the start delay of 0 waits a frame
    EXPECT_NEAR(cog.transform().localEulerAngles().z, 90, 0.01f) << "the loop started again";
    // Switched off and on within one frame. If the old loop lived on beside the new one, the cog
    // would turn twice and pass 135.
    step->setEnabled(false);
    step->setEnabled(true);  // one loop, not two
    frames(7);
    // The extra half second lies within the pause, which gives a leftover loop time to show itself
    // as a wrong angle.
    seconds(0.5f);
    EXPECT_NEAR(cog.transform().localEulerAngles().z, 135, 0.01f);
}

TEST_F(SmallBehaviours, AutoScaleGrowsInOneSecondAndShrinksInHalf) {
    auto* scale = object("Pulse").AddComponent<AutoScale>();
    seconds(0.5f);
    EXPECT_NEAR(scale->transform().localScale().x, 1.1f, 0.01f);
    seconds(0.5f);
    EXPECT_NEAR(scale->transform().localScale().x, 1.2f, 0.01f);
    // Shrinking takes back the whole 0.2 in 0.5 s, or 30 frames, so 15 frames bring the scale from
    // 1.2 to 1.1.
    frames(1 + 15);  // the turn-around frame, then a quarter second back
    EXPECT_NEAR(scale->transform().localScale().x, 1.1f, 0.01f);
}

TEST_F(SmallBehaviours, FollowersAndFlipsDoNothingWithoutWhatTheyNeed) {
    engine::SceneObject& target = object("Target");
    engine::SceneObject& follower = object("Follower");
    auto* follow = follower.AddComponent<FollowObject>();
    follow->Init(&target);
    follow->offset = {1, 2};
    // With followY off, y keeps the follower's own 0 instead of becoming 5 + 2 = 7, while x
    // becomes 5 + 1 = 6.
    follow->followY = false;
    target.transform().setPosition({5, 5, 0});
    frames(1);
    EXPECT_EQ(follower.transform().position(), (engine::Vec3{6, 0, 0}));
    // A follower whose target is destroyed stays at its last place; it neither jumps to the origin
    // nor fails.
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
    // With no gravity, a change in velocity comes from the hits, the added force and the slowing
    // down, not from falling.
    gravity->gravity = 0;
    engine::SceneObject& hitter = object("Hitter");
    hitter.transform().setPosition({-1, 0, 0});
    gravity->TakeDamage(1, {}, &hitter, {});
    EXPECT_EQ(gravity->velocity.x, 2) << "hit from the left: pushed right";
    gravity->velocity = {};
    // Without a hitter there is no side to be pushed away from, so the velocity cleared just
    // before has to stay at zero.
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
    // The flag outlasts the intensity by one frame: the step that uses up the intensity leaves it
    // set, and the next one clears it.
    EXPECT_TRUE(shake->Shaking);
    frames(1);
    EXPECT_FALSE(shake->Shaking);
    shake->DoShake(true);
    // 25 frames are well past the 10 or so that a single shake lasts, so the flag can be set here
    // only if the shake loops.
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
    // Type and children are set before the first frame, by the end of which the choice has been
    // applied.
    choose->effectType = EffectChoose::Type::Effect2;
    frames(1);
    EXPECT_FALSE(choose->FX1->activeSelf());
    EXPECT_TRUE(choose->FX2->activeSelf());
    EXPECT_FALSE(choose->FX3->activeSelf());
}

TEST_F(SmallBehaviours, TheCollisionProbeSeesEachSideOnItsOwn) {
    const engine::LayerMask ground = engine::ProjectSettings::active().mask({"Ground"});
    auto solid = [&](const char* name, engine::Vec2 at, engine::Vec2 size) {
        engine::SceneObject& o = object(name);
        o.layer = engine::ProjectSettings::active().layer("Ground");
        o.transform().setPosition({at.x, at.y, 0});
        o.AddComponent<engine::BoxCollider>()->setSize(size);
    };
    solid("Wall", {-0.9f, 0.5f}, {0.2f, 2});     // its face 0.8 to the left, within rayLengthLeft
    // The ledge spans x 0.2 to 0.6 with its top at y -0.5, so a ray down from x 0.3 meets it and
    // one from the left foot passes it by.
    solid("Ledge", {0.4f, -0.6f}, {0.4f, 0.2f});  // under the right foot (x 0.3) only
    engine::SceneObject& probeObject = object("Probe");
    auto* probe = probeObject.AddComponent<RayCastCheckCollision>();
    probe->CollisionMask = ground;
    frames(1);
    EXPECT_TRUE(probe->State.isCollidingLeft);
    EXPECT_FALSE(probe->State.isCollidingRight);
    EXPECT_FALSE(probe->State.isCollidingBottomLeft) << "the left foot is over the gap";
    EXPECT_TRUE(probe->State.isCollidingBottomRight);
    // Moved out of reach of both solids without resetting the flags by hand, so a probe that only
    // ever set them would still report the old hits.
    probeObject.transform().setPosition({5, 0, 0});
    frames(1);
    EXPECT_FALSE(probe->State.isCollidingLeft) << "probed again every frame";
    EXPECT_FALSE(probe->State.isCollidingBottomRight);
}

TEST_F(SmallBehaviours, APathLineJoinsTheActiveMarkersALittleTowardTheViewer) {
    engine::SceneObject& path = object("Path");
    path.transform().setPosition({10, 0, 0});
    auto* line = path.AddComponent<engine::LineRenderer>();
    auto* helper = path.AddComponent<DrawLineHelper>();
    engine::SceneObject& markers = object("Markers", &path);
    for (float x : {0.0f, 2.0f, 4.0f}) object("Marker", &markers).transform().setLocalPosition({x, 1, 0});
    helper->Paths = &markers;
    // Makes the helper read the markers again while playing; the later steps, which hide markers
    // one at a time, depend on it.
    helper->updateOnPlay = true;
    frames(1);
    ASSERT_EQ(line->points.size(), 3u);
    // The third marker is at local x 4 under a path at x 10, hence 14. The shift of -0.1 in z is
    // given to the drawn points only; globalWaypoints keeps z at 0.
    EXPECT_EQ(line->points[2], (engine::Vec3{14, 1, -0.1f}));
    EXPECT_EQ(helper->globalWaypoints[1], (engine::Vec3{12, 1, 0})) << "local points plus its own position";
    markers.transform().children()[1]->SetActive(false);
    frames(1);
    EXPECT_EQ(line->points.size(), 2u) << "a hidden marker leaves the line";
    markers.transform().children()[2]->SetActive(false);
    frames(1);
    EXPECT_TRUE(line->points.empty()) << "one point is no line";
}

TEST_F(SmallBehaviours, AnEffectHelperClonesThePickedEffectThatFollowsOrIsAChild) {
    engine::SceneObject& spark = object("Spark");
    engine::SceneObject& smoke = object("Smoke");
    struct Row {
        const char* what;
        bool asChild;
    } rows[] = {{"following", false}, {"as a child", true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        engine::SceneObject& holder = object("Holder");
        const engine::Ref<engine::SceneObject> held = &holder;  // outlives the object the frame frees
        holder.transform().setPosition({3, 4, 0});
        auto* helper = holder.AddComponent<EffectChooseHelper>();
        helper->Effect1 = &spark;
        helper->Effect2 = &smoke;
        helper->effectChoose = EffectChooseHelper::EffectType::Effect2;
        helper->setFxAsChild = r.asChild;
        helper->autoDestroy = 0.5f;
        frames(1);
        engine::SceneObject* clone = nullptr;
        if (r.asChild) {
            ASSERT_EQ(holder.transform().children().size(), 1u);
            clone = holder.transform().children()[0];
        } else {
            // A free clone isn't among the holder's children, so it is found by its FollowObject.
            // The loop keeps the last one found, which is the right one as long as no other
            // follower is in the scene.
            for (FollowObject* follow : engine.FindObjectsOfType<FollowObject>()) clone = &follow->sceneObject();
        }
        ASSERT_NE(clone, nullptr);
        const engine::Ref<engine::SceneObject> effect = clone;
        // rfind with position 0 tests for a prefix, so the clone's name may have something added
        // after the template's.
        EXPECT_EQ(clone->name.rfind("Smoke", 0), 0u) << "the second effect was picked";
        EXPECT_EQ(clone->transform().position(), (engine::Vec3{3, 4, 0}));
        if (!r.asChild) {
            holder.transform().setPosition({6, 4, 0});
            frames(1);
            EXPECT_EQ(clone->transform().position(), (engine::Vec3{6, 4, 0})) << "a free clone follows the helper";
        }
        seconds(0.6f);
        EXPECT_FALSE(held) << "autoDestroy removes the helper";
        // A free clone is not removed along with its holder as a child is, so one that is left
        // over is destroyed here to keep the next row's scene clear of it. The handle is asked
        // first because the clone may already be gone.
        if (engine::SceneObject* left = effect.get(); left && !r.asChild) engine.Destroy(left);
        frames(1);
    }
}

TEST_F(SmallBehaviours, ASlowLayerMovesItsPercentOfTheCamerasWay) {
    engine::SceneObject& eye = object("Camera");
    eye.AddComponent<engine::Camera>();
    eye.transform().setPosition({2, 1, -10});
    engine::SceneObject& moon = object("Moon");
    moon.transform().setPosition({5, 3, 0});
    moon.AddComponent<FollowPlayerOffset>()->speed = 90;
    // This frame lets the layer take the camera's present place as its starting point. Without it,
    // the later move would not be measured from (2, 1).
    frames(1);
    eye.transform().setPosition({12, -1, -10});
    frames(1);
    const engine::Vec3 at = moon.transform().position();
    // At 90 percent, a camera move of +10 and -2 shifts the layer by +9 and -1.8, from (5, 3) to
    // (14, 1.2).
    EXPECT_NEAR(at.x, 5 + 10 * 0.9f, 1e-4f);
    EXPECT_NEAR(at.y, 3 - 2 * 0.9f, 1e-4f);
}

TEST_F(SmallBehaviours, DebrisCollidesAfterItsDelayThenFadesAndGoes) {
    engine::SceneObject& shard = object("Shard");
    const engine::Ref<engine::SceneObject> piece = &shard;  // outlives the object the frame frees
    shard.AddComponent<engine::Body>()->gravityScale = 0;
    auto* box = shard.AddComponent<engine::BoxCollider>();
    auto* sprite = shard.AddComponent<engine::SpriteRenderer>();
    sprite->color = {1, 0.5f, 0.25f, 1};
    auto* debris = shard.AddComponent<BlockDestroyEffect>();
    // Equal lower and upper limits leave the random force a single outcome.
    debris->forceMin = {1, 2};
    debris->forceMax = {1, 2};
    debris->timeToLive = 0.5f;
    frames(1);
    EXPECT_FALSE(box->enabled()) << "no collision at first: the pieces would hit each other";
    // With the frame before, 7 frames have passed, one more than the 6 that make up 0.1 s.
    frames(6);
    EXPECT_TRUE(box->enabled()) << "on after 0.1 s";
    EXPECT_EQ(sprite->color.a, 1);
    int fading = 0;
    // The limit of 120 ends the test even if the debris never goes. The sprite pointer is only
    // read while the handle is still set, since the sprite is freed together with its object.
    while (piece && fading < 120) {
        frames(1);
        ++fading;
        if (piece) {
            EXPECT_EQ(sprite->color.r, 1) << "keeps its own colour while fading";
        }
    }
    // The 7 frames run before the loop count towards the life: 30 until the fade and 59 of fading
    // make 89, so the loop should take about 82.
    EXPECT_NEAR(7 + fading, 30 + 59, 2) << "the fade starts at 0.5 s and ends 59 frames later";
}

TEST_F(SmallBehaviours, ABoolFlipperStartsOverWhenItsObjectIsShownAgain) {
    engine::SceneObject& door = object("Door");
    auto* flipper = door.AddComponent<AutoSetBoolAnim>();  // waits 1 s, then flips every 2 s
    frames(1);
    EXPECT_TRUE(flipper->state) << "stateOnStart";
    // 1 + 174 frames stay below the 180 that make 3 s, and the 12 that follow go past them.
    seconds(2.9f);
    EXPECT_TRUE(flipper->state) << "no flip before 1 + 2 s";
    seconds(0.2f);
    EXPECT_FALSE(flipper->state);
    // The state is false at this moment, so a loop that merely carried on would still show false a
    // frame later. True proves that the start state was set again.
    door.SetActive(false);
    door.SetActive(true);
    frames(1);
    EXPECT_TRUE(flipper->state) << "shown again: the loop restarts from its start state";
    seconds(2.9f);
    EXPECT_TRUE(flipper->state);
    seconds(0.2f);
    EXPECT_FALSE(flipper->state) << "and flips on the same timetable";
}

TEST_F(SmallBehaviours, EffectsOnTheCharacterAreDrawnOnItsCurrentLayer) {
    Player& runner = level();
    engine::SceneObject& aura = object("Aura", &runner.sceneObject());
    auto* glow = aura.AddComponent<engine::SpriteRenderer>();
    // The child's renderer is in place before the component is added, and is checked at the end to
    // show that the layer reaches below the aura itself.
    object("Spark", &aura).AddComponent<engine::SpriteRenderer>();
    aura.AddComponent<SetLayerFollowPlayer>();
    runner.sceneObject().layer = engine::ProjectSettings::active().layer("Player");
    frames(1);
    EXPECT_EQ(glow->sortingLayer.name, "Player");
    // The layer changes while the effect is running, so a component that read it just once at the
    // start would still draw on the old one.
    runner.sceneObject().layer = engine::ProjectSettings::active().layer("Enemies");
    frames(1);
    EXPECT_EQ(glow->sortingLayer.name, "Enemies");
    EXPECT_EQ(aura.transform().children()[0]->GetComponent<engine::SpriteRenderer>()->sortingLayer.name, "Enemies")
        << "the descendants too";
}

}  // namespace
}  // namespace game
