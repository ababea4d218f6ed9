// The ray-cast mover against real colliders: walls, slopes, one-way platforms and its set-up rules.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.hpp"
#include "game/player/Controller2D.hpp"
#include "game/player/MoverWorld.hpp"
#include "support/ParamName.hpp"

namespace playertest {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using game::Controller2D;

// Allowed rounding error for positions and displacements, far below the 0.01 of the smallest move
// asked for here.
constexpr float kTol = 1e-4f;
constexpr float kGravityStep = -0.01f;  // a frame's worth of gravity, so moves sit on the ground

// ---- walls ---------------------------------------------------------------------------------------

struct WallCase {
    // Becomes the last part of the generated test's name.
    const char* name;
    float gap;     // from the box's side to the wall
    float dx;      // displacement asked for per move (0: standing, facing right)
    int moves;
    bool blocked;  // after the last move
    float gapAfter;
};

// One scene for all wall cases: a box 1 wide on flat ground, with a wall on the side it moves
// towards.
class WallTest : public MoverWorld, public ::testing::WithParamInterface<WallCase> {};

TEST_P(WallTest, StopsShortOfTheWall) {
    const WallCase& t = GetParam();
    solid("Ground", {-20, -1}, {40, 1});
    bool toLeft = t.dx < 0;
    // The box's sides are at -0.5 and 0.5. A left wall is given by its far corner, so its width of
    // 1 is taken off as well: a gap of 0.07 puts the corner at -1.57 and the near face at -0.57.
    if (toLeft) solid("Wall", {-0.5f - t.gap - 1, 0}, {1, 3});
    else solid("Wall", {0.5f + t.gap, 0}, {1, 3});
    Controller2D& c = mover({0, 0});

    // The small downward part of each move keeps the box in touch with the ground, which the last
    // check relies on.
    for (int i = 0; i < t.moves; ++i) step(c, {t.dx, kGravityStep, 0});

    float boxLeft = c.transform().position().x - 0.5f, boxRight = boxLeft + 1;
    // Measured again from the final position, with the same wall faces as in the set-up.
    float gap = toLeft ? boxLeft - (-0.5f - t.gap) : (0.5f + t.gap) - boxRight;
    EXPECT_NEAR(gap, t.gapAfter, kTol);
    EXPECT_EQ(toLeft ? c.collisions.left : c.collisions.right, t.blocked);
    EXPECT_FALSE(toLeft ? c.collisions.right : c.collisions.left);
    EXPECT_TRUE(c.collisions.below);
}

INSTANTIATE_TEST_SUITE_P(Controller2D, WallTest,
                         ::testing::Values(WallCase{"StandingFeelsWallAt0_05", 0.05f, 0, 1, true, 0.05f},
                                           WallCase{"StandingMissesWallAt0_07", 0.07f, 0, 1, false, 0.07f},
                                           WallCase{"RunningBlockedAt0_05", 0.05f, 0.05f, 1, true, 0.05f},
                                           WallCase{"RunningMovesOnAt0_07", 0.07f, 0.05f, 1, false, 0.02f},
                                           WallCase{"RunningKeepsTheLastGap", 0.07f, 0.05f, 3, true, 0.02f},
                                           WallCase{"RunningLeftKeepsTheLastGap", 0.07f, -0.05f, 3, true, 0.02f},
                                           WallCase{"CreepingStopsUpTo0_06Short", 0.995f, 0.01f, 150, true, 0.055f}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- slopes --------------------------------------------------------------------------------------

struct ClimbCase {
    float angle;
    bool climbs;
};

class ClimbTest : public MoverWorld, public ::testing::WithParamInterface<ClimbCase> {};

TEST_P(ClimbTest, ClimbsUpToMaxClimbAngleElseIsAWall) {
    const auto [angle, climbs] = GetParam();
    const float v = 0.1f;
    // The ground ends at x = 0, exactly where the slope begins, so the box meets the slope's foot
    // without a step.
    solid("Ground", {-20, -1}, {20, 1});
    slope("Slope", 0, 2, 0, angle, true);
    Controller2D& c = mover({-1, 0});

    Vec2 moved;
    for (int i = 0; i < 200; ++i) {
        moved = step(c, {v, kGravityStep, 0});
        // The angle has to be the same in two moves running. The move that first meets the slope
        // may spend part of its length on the flat, so its displacement would not show the pure
        // climb.
        bool steadyClimb = c.collisions.climbingSlope && c.collisions.slopeAngleOld == c.collisions.slopeAngle;
        if (steadyClimb || c.collisions.right) break;
    }

    if (climbs) {
        EXPECT_TRUE(c.collisions.climbingSlope);
        EXPECT_NEAR(c.collisions.slopeAngle, angle, 0.01f);
        // The requested length is kept along the surface: at 30 degrees a move of 0.1 becomes
        // 0.0866 across and 0.05 up.
        EXPECT_NEAR(moved.x, std::cos(degrees(angle)) * v, kTol);
        EXPECT_NEAR(moved.y, std::sin(degrees(angle)) * v, kTol);
        EXPECT_TRUE(c.collisions.below);
        EXPECT_FALSE(c.collisions.right);
    } else {
        // A slope that is too steep stops the box like a wall, with no sideways movement left at
        // all.
        EXPECT_TRUE(c.collisions.right);
        EXPECT_FALSE(c.collisions.climbingSlope);
        EXPECT_EQ(moved.x, 0);
    }
}

// The cases at 79 and 81 degrees close in on the limit from both sides.
INSTANTIATE_TEST_SUITE_P(Controller2D, ClimbTest,
                         ::testing::Values(ClimbCase{30, true}, ClimbCase{45, true}, ClimbCase{79, true},
                                           ClimbCase{81, false}, ClimbCase{85, false}),
                         [](const auto& info) { return "Angle" + std::to_string(static_cast<int>(info.param.angle)); });

TEST_F(MoverWorld, DescendingFollowsTheSurface) {
    // The slope falls from x = 0 to y = 0 at x = 10, so at 30 degrees its top is 5.77 high. The
    // plateau gets the same height and joins it without a ledge.
    const float v = 0.1f, height = 10 * std::tan(degrees(30));
    solid("Plateau", {-20, 0}, {20, height});
    slope("Slope", 0, 10, 0, 30, false);
    Controller2D& c = mover({-1, height});

    while (foot(c).x - 0.5f < 1) step(c, {v, kGravityStep, 0});
    // The loop before this ends once the trailing side has reached x = 1, so the sampled move lies
    // wholly on the slope.
    Vec2 moved = step(c, {v, kGravityStep, 0});

    EXPECT_TRUE(c.collisions.descendingSlope);
    EXPECT_TRUE(c.collisions.below);
    EXPECT_NEAR(c.collisions.slopeAngle, 30, 0.01f);
    EXPECT_NEAR(moved.x, std::cos(degrees(30)) * v, kTol);
    EXPECT_NEAR(moved.y, -std::sin(degrees(30)) * v, kTol);
    // The trailing ray, inset by the skin, stays on the slope instead of leaving it.
    float trailingX = foot(c).x - 0.5f + kSkin;
    // The surface at any x is (10 - x) times tan 30, evaluated here where the trailing ray stands.
    EXPECT_NEAR(foot(c).y, (10 - trailingX) * std::tan(degrees(30)), 1e-3f);
}

TEST_F(MoverWorld, DescentIntoAClimbRestoresTheRequestedVelocity) {
    const float v = 0.1f, height = 10 * std::tan(degrees(30));
    // Plateau, descent and climb form a valley with its floor at x = 0, so the box passes from one
    // slope straight onto the other.
    solid("Plateau", {-30, 0}, {20, height});
    slope("Down", -10, 0, 0, 30, false);
    slope("Up", 0, 10, 0, 30, true);
    Controller2D& c = mover({-11, height});

    bool wasDescending = false;
    Vec2 moved;
    for (int i = 0; i < 300 && !c.collisions.climbingSlope; ++i) {
        // Saved before the move, so after the loop it describes the move just before the climb
        // began.
        wasDescending = c.collisions.descendingSlope;
        moved = step(c, {v, kGravityStep, 0});
    }

    ASSERT_TRUE(c.collisions.climbingSlope);
    EXPECT_TRUE(wasDescending);
    EXPECT_FALSE(c.collisions.descendingSlope);
    // The climb starts from the full request, not from the descent's cos·v.
    EXPECT_NEAR(moved.x, std::cos(degrees(30)) * v, kTol);
    // The full 0.1 gives a rise of 0.05. A request already cut to 0.0866 by the descent would give
    // 0.0433, well outside the tolerance.
    EXPECT_NEAR(moved.y, std::sin(degrees(30)) * v, kTol);
}

// ---- one-way platforms ----------------------------------------------------------------------------

TEST_F(MoverWorld, OneWayPlatformLetsThroughFromBelowAndHoldsFromAbove) {
    oneWay("Ledge", -3, 3, 2);
    Controller2D& c = mover({0, 0.5f});

    // Four moves of 0.4 take the foot from 0.5 to 2.1, just above the ledge at 2.
    for (int i = 0; i < 4; ++i) {
        Vec2 moved = step(c, {0, 0.4f, 0});
        EXPECT_NEAR(moved.y, 0.4f, kTol) << "rising move " << i;
        EXPECT_FALSE(c.collisions.above);
    }
    ASSERT_GT(foot(c).y, 2);

    // Unhindered, this would end at 1.8; the ledge has to hold the box at 2.
    step(c, {0, -0.3f, 0});
    EXPECT_TRUE(c.collisions.below);
    EXPECT_NEAR(foot(c).y, 2, kTol);
}

struct DropCase {
    float inputY;
    bool drops;
};

class DropTest : public MoverWorld, public ::testing::WithParamInterface<DropCase> {};

// The box stands on the ledge and is pushed down by 0.3. At -0.9 the input is nearly full down,
// yet the ledge still holds.
TEST_P(DropTest, OnlyInputYOfExactlyMinusOneDrops) {
    const auto [inputY, drops] = GetParam();
    oneWay("Ledge", -3, 3, 0);
    Controller2D& c = mover({0, 0});

    Vec2 moved = step(c, {0, -0.3f, 0}, {0, inputY});

    EXPECT_EQ(c.collisions.below, !drops);
    EXPECT_EQ(c.collisions.fallingThroughPlatform, drops);
    EXPECT_NEAR(moved.y, drops ? -0.3f : 0.0f, kTol);
}

INSTANTIATE_TEST_SUITE_P(Controller2D, DropTest,
                         ::testing::Values(DropCase{-1, true}, DropCase{-0.9f, false}, DropCase{0, false}),
                         [](const auto& info) { return testsupport::paramName("inputY " + testsupport::shortNumber(info.param.inputY)); });

TEST_F(MoverWorld, ADropIgnoresEveryOneWayPlatformForATenthOfASecond) {
    // At 0.3 per move the foot passes B on the fourth move, from -0.9 to -1.2, three frames or
    // 0.05 s after the drop began. It meets C on the eleventh, ten frames or 0.17 s in, when the
    // tenth of a second is over and platforms hold again.
    oneWay("A", -3, 3, 0);
    oneWay("B", -3, 3, -1.05f);
    oneWay("C", -3, 3, -3.05f);
    Controller2D& c = mover({0, 0});
    const float dropTime = engine.time.time;

    step(c, {0, -0.3f, 0}, {0, -1});
    bool passedB = false;
    for (int i = 0; i < 30 && !c.collisions.below; ++i) {
        frames(1);
        float before = foot(c).y;
        // No downward input is given any more, so passing B depends on the time since the drop and
        // not on a held key.
        step(c, {0, -0.3f, 0});
        // Picks out the one move that crosses B, since the time and the flag matter at that
        // moment.
        if (before > -1.05f && foot(c).y < -1.05f) {
            passedB = true;
            EXPECT_LT(engine.time.time - dropTime, 0.1f);
            EXPECT_TRUE(c.collisions.fallingThroughPlatform);
        }
    }

    EXPECT_TRUE(passedB);
    EXPECT_TRUE(c.collisions.below);
    EXPECT_NEAR(foot(c).y, -3.05f, kTol);
    EXPECT_FALSE(c.collisions.fallingThroughPlatform);
}

struct InsideCase {
    const char* name;
    bool oneWay;
    float movedY;
    bool below;
};

class InsideTest : public MoverWorld, public ::testing::WithParamInterface<InsideCase> {};

TEST_P(InsideTest, ABoxStartingInsideAOneWayPlatformFallsOnButNotInsideASolid) {
    const InsideCase& t = GetParam();
    // Both floors have their top at 0 and are 0.5 thick, so a foot at -0.1 starts inside either
    // one.
    if (t.oneWay) oneWay("Floor", -3, 3, 0, 0.5f);
    else solid("Floor", {-3, -0.5f}, {6, 0.5f});
    Controller2D& c = mover({0, -0.1f});

    Vec2 moved = step(c, {0, -0.05f, 0});

    EXPECT_NEAR(moved.y, t.movedY, kTol);
    EXPECT_EQ(c.collisions.below, t.below);
}

// In the solid, the rays hit at distance 0 and the box is raised by one skin width, so the
// movement is positive although a fall was asked for.
INSTANTIATE_TEST_SUITE_P(Controller2D, InsideTest,
                         ::testing::Values(InsideCase{"OneWayIsSkipped", true, -0.05f, false},
                                           InsideCase{"SolidStopsAtDistanceZero", false, game::RaycastController::skinWidth, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- switches and probes ----------------------------------------------------------------------------

TEST_F(MoverWorld, StandingOnPlatformIsGroundedInMidAir) {
    Controller2D& c = mover({0, 5});
    // Move() is called directly to pass the platform argument as true. Nothing lies under the box,
    // so the grounded flag can come from that argument alone.
    c.Move({0.1f, 0.1f, 0}, true);
    EXPECT_TRUE(c.collisions.below);
    EXPECT_NEAR(foot(c).x, 0.1f, kTol);
    EXPECT_NEAR(foot(c).y, 5.1f, kTol);
}

TEST_F(MoverWorld, WithoutHandlePhysicNothingStopsTheBoxButItStillDescends) {
    // The gap is 0.05 and the move 0.5, so the box would be stopped here if collisions were
    // handled.
    solid("Wall", {0.55f, -5}, {1, 10});
    slope("Slope", -20, -10, 0, 30, false);
    Controller2D& c = mover({0, 0});
    c.HandlePhysic = false;

    Vec2 moved = step(c, {0.5f, 0, 0});
    EXPECT_NEAR(moved.x, 0.5f, kTol);
    EXPECT_FALSE(c.collisions.right);

    // Trailing corner on the slope at x = -15.5.
    c.transform().setPosition({-15, 5.5f * std::tan(degrees(30)) + 0.5f, 0});
    // The slope ends at x = -10, so 5.5 units before that its surface is 5.5 times tan 30, or 3.18
    // high. HandlePhysic is still off for this move.
    step(c, {0.1f, kGravityStep, 0});
    EXPECT_TRUE(c.collisions.descendingSlope);
}

struct AheadCase {
    float drop;  // depth of the lower ground beyond the ledge
    bool facingRight;
    bool grounded;
};

class AheadTest : public MoverWorld, public ::testing::WithParamInterface<AheadCase> {};

TEST_P(AheadTest, SeesGroundUnderTheFrontCornerWithinTheProbe) {
    const auto [drop, facingRight, grounded] = GetParam();
    solid("Ledge", {-10, -5}, {10.3f, 5});  // its edge at x = 0.3, under the box
    // The top of the lower ground is at -drop. The right corner at 0.5 is over it, while the left
    // corner at -0.5 is over the ledge.
    solid("Below", {0.3f, -drop - 1}, {10, 1});
    Controller2D& c = mover({0, 0});
    step(c, {0, kGravityStep, 0});

    EXPECT_EQ(c.isGrounedAhead(facingRight), grounded);
}

// The probe's reach lies between 0.3 and 0.4. A drop of 1 is too deep on the right but does not
// matter on the left, where the ledge itself is below.
INSTANTIATE_TEST_SUITE_P(Controller2D, AheadTest,
                         ::testing::Values(AheadCase{0.3f, true, true}, AheadCase{0.4f, true, false},
                                           AheadCase{1, true, false}, AheadCase{1, false, true}),
                         [](const auto& info) {
                             return testsupport::paramName("drop " + testsupport::shortNumber(info.param.drop) +
                                                           (info.param.facingRight ? " facing right" : " facing left"));
                         });

TEST_F(MoverWorld, RayCountsAreRaisedToTwoAndSpacedOverTheShrunkBox) {
    // Assembled by hand instead of with mover(), so that the ray count can be changed before the
    // first frame.
    SceneObject& o = placed("Mover", {0, 1}, "Player");
    o.AddComponent<engine::BoxCollider>()->setSize({1, 2});
    auto* c = o.AddComponent<Controller2D>();
    c->horizontalRayCount = 1;
    frames(1);

    EXPECT_EQ(c->horizontalRayCount, 2);
    EXPECT_EQ(c->verticalRayCount, 4);
    // The height of 2 loses a skin at both ends, and two rays have one space between them. Four
    // rays across the width of 1 have three spaces, hence the division by 3 below.
    EXPECT_NEAR(c->horizontalRaySpacing, 2 - 2 * kSkin, kTol);
    EXPECT_NEAR(c->verticalRaySpacing, (1 - 2 * kSkin) / 3, kTol);
    // The corners describe the box from the start, before any move.
    EXPECT_NEAR(c->raycastOrigins.bottomLeft.x, -0.5f + kSkin, kTol);
    EXPECT_NEAR(c->raycastOrigins.topRight.y, 2 - kSkin, kTol);
    EXPECT_EQ(c->collisions.faceDir, 1);
}

// ---- mends: the nearest hit wins, a missing box, a vanished collider ------------------------------

TEST_F(MoverWorld, AFastFallLandsOnTheOneWayPlatformAboveTheGround) {
    SceneObject& ledge = oneWay("Ledge", -3, 3, 0);
    // The ground's top is at -0.5. From 1, a fall of 2 reaches the ledge after 1 and the ground
    // after 1.5, so both are in range and the nearer must win.
    solid("Ground", {-10, -1.5f}, {20, 1});
    Controller2D& c = mover({0, 1});

    step(c, {0, -2, 0});

    EXPECT_TRUE(c.collisions.below);
    EXPECT_NEAR(foot(c).y, 0, kTol);
    EXPECT_EQ(c.collisions.ClosestHit.collider.get(), ledge.GetComponent<engine::BoxCollider>());
}

TEST_F(MoverWorld, TheNearerOfTwoWallsOnARayStopsTheBox) {
    SceneObject& near = solid("Near", {0.6f, -1}, {0.05f, 3});
    solid("Far", {0.8f, -1}, {1, 3});
    Controller2D& c = mover({0, 0});

    // Starting from the side at 0.5, the move would reach 1.0, past both walls. It is blocked
    // entirely, so even the gap of 0.1 to the nearer wall is not closed.
    Vec2 moved = step(c, {0.5f, 0, 0});

    EXPECT_TRUE(c.collisions.right);
    EXPECT_EQ(moved.x, 0);
    EXPECT_EQ(c.collisions.ClosestHit.collider.get(), near.GetComponent<engine::BoxCollider>());
}

TEST_F(MoverWorld, AMoverWithoutABoxReportsItAndStops) {
    LogCapture log;
    SceneObject& o = placed("Boxless", {0, 0}, "Player");
    auto* c = o.AddComponent<Controller2D>();
    frames(1);

    // Called although the mover has no box: the call must neither move the object nor log a second
    // error.
    c->Move({1, 1, 0}, false);
    frames(1);

    EXPECT_EQ(log.count(LogLevel::Error, "Boxless"), 1);
    EXPECT_FALSE(c->enabled());
    EXPECT_EQ(o.transform().position(), Vec3(0, 0, 0));
}

TEST_F(MoverWorld, AMoverWhoseBoxIsDestroyedStopsToo) {
    LogCapture log;
    Controller2D& c = mover({0, 0});
    // Only the box goes; the mover and its object live on, and the frame after this completes the
    // removal.
    engine.Destroy(c.boxcollider.get());
    frames(1);

    Vec2 moved = step(c, {1, 0, 0});

    EXPECT_EQ(moved, Vec2(0, 0));
    EXPECT_EQ(log.count(LogLevel::Error, "BoxCollider"), 1);
}

TEST_F(MoverWorld, ClosestHitReadsNoColliderOnceThatColliderIsGone) {
    SceneObject& wall = solid("Wall", {0.55f, -1}, {1, 3});
    Controller2D& c = mover({0, 0});
    step(c, {0.1f, 0, 0});
    // Makes sure a collider was recorded, or the empty reading at the end would prove nothing.
    ASSERT_TRUE(c.collisions.ClosestHit.collider);

    engine.Destroy(&wall);
    frames(1);

    // No move has been made since the wall went, so the stored hit was not refreshed; the
    // reference inside it became empty by itself.
    EXPECT_FALSE(c.collisions.ClosestHit.collider);
    EXPECT_EQ(c.collisions.ClosestHit.collider.get(), nullptr);
}

}  // namespace
}  // namespace playertest
