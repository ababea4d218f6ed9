// The dash: what refuses it, its direction and reach, the wall snap, the power it uses, its hit test,
// and the ghost trail it leaves.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/BoxCollider.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/player/DamageProbe.hpp"
#include "game/player/GhostSprites.hpp"
#include "game/player/PlayerWorld.hpp"

namespace playertest {
namespace {

using engine::SpriteMaterial;
using game::GhostSprites;
using game::Player;

// Exercises the dash by calling Dogge directly on a character standing on a wide floor, then
// stepping frames and reading its state. The floor is built and the target mask set before
// start(), and a test that needs a wall adds it before that too. dashFrames steps until isDogging
// clears, so durations are counted in frames and a frame is the unit of tolerance. The trail tests
// further down need no character: they switch GhostSprites on and off on a plain sprite object and
// read its ghostList.
class DashTest : public PlayerWorld {
protected:
    Player& onFloor(Vec2 foot = {0, 0}) {
        solid("Floor", {-40, -1}, {80, 1});
        Player& p = spawn(foot);
        p.doggeTargetLayer = engine::ProjectSettings::active().mask({"Enemies"});
        start();
        return p;
    }
    // Gives the number of frames the dash still ran, 0 if none was running. The cap of 100 makes a
    // dash that does not end fail its test instead of hanging it.
    int dashFrames(Player& p) {
        int n = 0;
        while (p.isDogging && n < 100) {
            frames(1);
            ++n;
        }
        return n;
    }
};

TEST_F(DashTest, RefusalsComeInOrder) {
    Player& p = onFloor();
    struct Case {
        const char* what;
        std::function<void(Player&)> set;
    };
    const Case refused[] = {
        {"not playing", [](Player& q) { q.isPlaying = false; }},
        {"already dashing", [](Player& q) { q.isDogging = true; q.doggeDirection = {-1, 0}; }},
        {"wall slide, no steering", [](Player& q) { q.wallSliding = true; q.wallDirX = 1; q.input = {0, 0}; }},
        {"wall slide, steering in", [](Player& q) { q.wallSliding = true; q.wallDirX = 1; q.input = {1, 0}; }},
        {"down held", [](Player& q) { q.input = {0, -1}; }},
        {"power below 5", [](Player& q) { q.doggePowerBar = 4.99f; }},
    };
    for (const Case& c : refused) {
        c.set(p);
        // The "already dashing" case starts with the flag set, so a refusal is checked as
        // "unchanged" rather than "false". With no StopDogge pending, the refused call has not
        // scheduled an end either.
        bool wasDashing = p.isDogging;
        p.Dogge(false);
        EXPECT_EQ(p.isDogging, wasDashing) << c.what;
        EXPECT_FALSE(p.IsInvoking("StopDogge")) << c.what;
        // Undo what the cases set, so that one reason for refusal cannot hide the next.
        // doggeDirection stays as the second case left it.
        p.isPlaying = true;
        p.isDogging = false;
        p.wallSliding = false;
        p.input = {0, 0};
        p.doggePowerBar = 100;
    }
    p.doggePowerBar = 5;
    p.Dogge(false);
    EXPECT_TRUE(p.isDogging) << "a bar of exactly 5 still dashes";
}

TEST_F(DashTest, SteeringAwayFromTheWallDashesAndKeepsGrabbingOffBriefly) {
    Player& p = onFloor();
    // The slide is set by hand, without a wall, and no frame runs before the checks: all of this
    // has to happen inside the Dogge call.
    p.wallSliding = true;
    p.wallDirX = 1;
    p.input = {-1, 0};
    p.Dogge(false);
    EXPECT_TRUE(p.isDogging);
    EXPECT_EQ(p.doggeDirection, Vec2(-1, 0));
    EXPECT_FALSE(p.wallSliding);
    EXPECT_FALSE(p.allowCheckWall);
    EXPECT_TRUE(p.IsInvoking("AllowCheckWall"));
}

TEST_F(DashTest, AnUnobstructedDashCoversFiveUnitsOnOneHeight) {
    Player& p = onFloor();
    p.Flip();  // facing left, no steering: the dash goes left
    frames(1);
    float x0 = p.transform().position().x;
    float y0 = p.transform().position().y;
    p.Dogge(false);
    EXPECT_EQ(p.doggeDirection, Vec2(-1, 0));
    int n = dashFrames(p);
    // 0.25 s at 60 frames per second is 15 frames.
    EXPECT_NEAR(n, 15, 1);
    // A frame of dashing covers 5 / 15 = 0.33 units, so the tolerance allows one frame more or
    // less.
    EXPECT_NEAR(p.transform().position().x - x0, -5, 0.35f);
    EXPECT_NEAR(p.transform().position().y, y0, 1e-5f);
    EXPECT_TRUE(p.isGrounded()) << "a dash along the ground stays on it";
    // The layer lags the flag: isDogging is already false here, and the layer only changes back on
    // the following frame.
    EXPECT_EQ(p.sceneObject().layer, engine::ProjectSettings::active().layer("IgnoreAll"))
        << "over objects while it ran";
    frames(1);
    EXPECT_EQ(p.sceneObject().layer, engine::ProjectSettings::active().layer("Player"));
}

TEST_F(DashTest, AJumpDuringTheDashDoesNotLiftIt) {
    Player& p = onFloor();
    p.MoveRight();
    frames(1);
    float y0 = p.transform().position().y;
    p.Dogge(false);
    // Two frames before the jump and three after it stay well inside the 15 frames of a dash.
    frames(2);
    p.Jump();
    frames(3);
    EXPECT_TRUE(p.isDogging);
    EXPECT_NEAR(p.transform().position().y, y0, 1e-5f);
}

TEST_F(DashTest, ADashIntoATouchedWallEndsFlushAgainstItsFace) {
    // The wall has to stand before the character is spawned and started by onFloor.
    solid("Wall", {1, -1}, {1, 10});  // face at x = 1
    Player& p = onFloor({0.5f, 0});
    p.MoveRight();
    frames(20);
    // The dash must begin in contact with the wall; otherwise it would cover some distance first
    // and not end after one frame.
    ASSERT_TRUE(p.controller->collisions.right);
    p.Dogge(false);
    EXPECT_TRUE(p.isDogging);
    frames(1);
    EXPECT_FALSE(p.isDogging);
    EXPECT_EQ(p.velocity.x, 0);
    // Left edge plus width is the right edge of the box, which has to meet the face at x = 1.
    EXPECT_NEAR(p.controller->boxcollider->bounds().x + kWidth, 1, 1e-4f);
}

TEST_F(DashTest, LimitedPowerDrainsAndRefusesBelowFive) {
    Player& p = onFloor();
    p.unlimitedDogge = false;
    p.doggePowerBar = 7;
    p.Dogge(false);
    dashFrames(p);
    // 7 - 10 * 0.25 = 4.5, and one frame drains 0.17, hence the tolerance. The rest is below 5, so
    // the next dash is refused.
    EXPECT_NEAR(p.doggePowerBar, 4.5f, 0.2f) << "10 per second for 0.25 s";
    frames(1);
    p.Dogge(false);
    EXPECT_FALSE(p.isDogging);

    p.unlimitedDogge = true;
    p.doggePowerBar = 50;
    p.Dogge(false);
    dashFrames(p);
    EXPECT_EQ(p.doggePowerBar, 50);
}

TEST_F(DashTest, ATargetIsHitInEveryFrameTheSweptBoxOverlapsIt) {
    Player& p = onFloor();
    SceneObject& target = placed("Target", {2, 0.5f}, "Enemies");
    target.AddComponent<engine::BoxCollider>()->setSize({1, 1});  // x 1.5 .. 2.5
    auto* probe = target.AddComponent<DamageProbe>();
    SceneObject& plain = placed("Plain", {3, 0.5f}, "Enemies");
    plain.AddComponent<engine::BoxCollider>()->setSize({1, 1});  // hit, but nothing to hurt

    p.MoveRight();
    frames(1);
    // Facing right stays after the steering stops, and the dash follows it.
    p.StopMove();
    p.Dogge(false);
    int expected = 0;
    float last = p.transform().position().x;
    while (p.isDogging) {
        frames(1);
        float now = p.transform().position().x;
        // Counts a frame whose path from last to now meets the target's 1.5 .. 2.5. From 1.4 to
        // 1.73 counts (1.5 <= 1.73), from 2.6 to 2.93 does not (2.6 > 2.5). The frame that ends
        // the dash counts only if it still moved.
        if (p.isDogging || now != last) expected += std::max(last, 1.5f) <= std::min(now, 2.5f) ? 1 : 0;
        last = now;
    }
    // With fewer than two overlapping frames, a single hit per dash would pass as well.
    ASSERT_GE(expected, 2);
    EXPECT_EQ(static_cast<int>(probe->hits.size()), expected);
    for (const auto& hit : probe->hits) {
        EXPECT_EQ(hit.damage, 100);
        EXPECT_EQ(hit.instigator.get(), &p.sceneObject());
    }
}

// ---- the ghost trail ---------------------------------------------------------------------------

class TrailTest : public PlayerWorld {
protected:
    GhostSprites& trail(int size, std::vector<SpriteMaterial> materials = {}) {
        SceneObject& o = placed("Runner", {0, 0}, "Default");
        o.AddComponent<engine::SpriteRenderer>();
        auto* t = o.AddComponent<GhostSprites>();
        t->trailSize = size;
        t->color = {1, 1, 1, 1};
        t->ghostMaterial = std::move(materials);
        // One frame runs between configuring the component and switching the trail on.
        frames(1);
        t->allowGhost(true);
        return *t;
    }
};

TEST_F(TrailTest, AFullTrailFadesFromNearlyTheStartOpacityToClear) {
    GhostSprites& t = trail(20);
    // 25 frames for 20 places: the trail has to drop ghosts to stay at its size.
    for (int i = 0; i < 25; ++i) {
        t.transform().setPosition({static_cast<float>(i) * 0.1f, 0, 0});
        frames(1);
    }
    ASSERT_EQ(t.ghostList.size(), 20u);
    auto alphaOf = [&](size_t i) { return t.ghostList[i]->GetComponent<engine::SpriteRenderer>()->color.a; };
    // Opacity is index / size: 19 / 20 = 0.95 at one end, 0 / 20 = 0 at the other, in steps of
    // 0.05.
    EXPECT_NEAR(alphaOf(19), 0.95f, 1e-5f);
    EXPECT_NEAR(alphaOf(0), 0, 1e-5f);
    for (size_t i = 1; i < 20; ++i) EXPECT_NEAR(alphaOf(i) - alphaOf(i - 1), 0.05f, 1e-5f);

    t.allowGhost(false);
    frames(1);
    EXPECT_TRUE(t.ghostList.empty());
    // The one renderer left is the runner's own.
    EXPECT_EQ(engine.FindObjectsOfType<engine::SpriteRenderer>().size(), 1u) << "all ghosts are gone";
}

TEST_F(TrailTest, SpacingSkipsFramesAndMaterialsRunFromTheOldest) {
    GhostSprites& t = trail(20, {SpriteMaterial::WhiteFlash, SpriteMaterial::Default});
    frames(20);
    ASSERT_EQ(t.ghostList.size(), 20u);
    for (size_t i = 0; i < 20; ++i) {
        SpriteMaterial m = t.ghostList[i]->GetComponent<engine::SpriteRenderer>()->material;
        // 20 ghosts over two materials make blocks of ten: the first material listed takes the
        // upper indices, the last one the lower.
        EXPECT_EQ(m, i < 10 ? SpriteMaterial::Default : SpriteMaterial::WhiteFlash) << i;
    }
    t.allowGhost(false);
    frames(1);
    t.Spacing(2);
    t.Spacing(21);  // ignored
    t.TrailSize(1);  // ignored
    EXPECT_EQ(t.Spacing(), 2);
    EXPECT_EQ(t.TrailSize(), 20);
    t.allowGhost(true);
    // A spacing of 2 skips two frames after each ghost, so 9 / (2 + 1) = 3.
    frames(9);
    EXPECT_EQ(t.ghostList.size(), 3u) << "one ghost every third frame";
}

TEST_F(TrailTest, ASecondTrailShowsTheSameGhostsAgain) {
    GhostSprites& t = trail(5);
    // Counted before the first ghost shows, so an equal count at the end means the ghosts' objects
    // existed already.
    const size_t objects = engine.activeScene().objects().size();
    frames(5);
    // A copy, because the list is emptied when the trail is switched off.
    const std::vector<engine::Ref<SceneObject>> first = t.ghostList;
    t.allowGhost(false);
    frames(1);
    t.allowGhost(true);
    frames(5);
    ASSERT_EQ(t.ghostList.size(), 5u);
    for (const auto& g : t.ghostList) EXPECT_TRUE(std::ranges::find(first, g) != first.end()) << "a ghost of the first trail";
    EXPECT_EQ(engine.activeScene().objects().size(), objects) << "no object made while the trails played";
}

TEST_F(TrailTest, ATrailAtRestOnMotionShrinksOneGhostPerTick) {
    GhostSprites& t = trail(5);
    frames(5);
    ASSERT_EQ(t.ghostList.size(), 5u);
    // Set only once the trail is full: the runner does not move, so from here on ghosts are only
    // lost. 5 - 1 for the full trail - 2 ticks = 2.
    t.renderOnMotion = true;
    t.hasRigidBody2D = true;
    t.sceneObject().AddComponent<engine::Body>()->bodyType = engine::BodyType::Kinematic;
    frames(2);
    EXPECT_EQ(t.ghostList.size(), 2u) << "a full trail drops its oldest, then sheds one more per tick";
}

}  // namespace
}  // namespace playertest
