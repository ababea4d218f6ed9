// Moving platforms: the rider routine against real colliders, the leg movement and each
// platform's rules for paths, waits, halts and turning; the switch that drives one, and wheels.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.hpp"
#include "game/world/PlatformControllerSwitcher.hpp"
#include "game/world/ShowHidePlatformer.hpp"
#include "game/world/SimplePathedMoving.hpp"
#include "game/world/TruckleController.hpp"
#include "game/world/Waypoints.hpp"
#include "game/world/WheelRotation.hpp"
#include "WorldFixture.hpp"

namespace worldtest {
namespace {

using game::PathPlace;
using game::PlatformController;
using game::PlatformControllerNEW;
namespace Waypoints = game::Waypoints;

// Room for float rounding only. It is far below the ray inset of 0.015, so a result that forgets
// the inset fails.
constexpr float kTol = 1e-4f;

// Gives the tests a platform and one rider and leaves out the platform's own path logic: they call
// the passenger calculation and the carrying move directly, with a movement of their choice.
class RiderTest : public WorldFixture {
protected:
    // A 2 x 0.5 platform with its top at y = 0 and a 1 x 1 rider whose feet are at `riderFoot`.
    void build(Vec2 riderFoot) {
        carrier = &platform<PlatformController>({0, -0.25f});
        rider = &mover(riderFoot);
        // The rays start from stored origins. As the tests call the calculation by hand, the
        // origins must first be brought to where the platform now stands, and again after any
        // frame that is run in between.
        carrier->UpdateRaycastOrigins();
    }
    PlatformController* carrier = nullptr;
    game::Controller2D* rider = nullptr;
};

TEST_F(RiderTest, ARisingPlatformLiftsItsRiderOntoItsNewTopFirst) {
    build({0, 0.05f});
    // This only fills the passenger list. The rider moves later, in MoveCarrying: its feet go from
    // 0.05 by 0.05 to 0.1, just where the platform's top arrives.
    ASSERT_TRUE(carrier->CalculatePassengerMovement({0, 0.1f, 0}));
    ASSERT_EQ(carrier->passengerMovement.size(), 1u);
    const auto& passenger = carrier->passengerMovement.front();
    // Hit at 0.065 from the inset ray origin: pushed by 0.1 - (0.065 - 0.015).
    EXPECT_NEAR(passenger.velocity.y, 0.05f, kTol);
    EXPECT_TRUE(passenger.standingOnPlatform);
    EXPECT_TRUE(passenger.moveBeforePlatform);

    carrier->MoveCarrying({0, 0.1f, 0});
    EXPECT_NEAR(foot(*rider).y, 0.1f, kTol) << "on the platform's new top";
    EXPECT_TRUE(rider->collisions.below);
}

TEST_F(RiderTest, SidewaysItCarriesTheRiderOnTopAfterItMovesAndShovesOneInItsWayBefore) {
    build({0, 0});
    // The platform's right side is at x = 1 and the obstacle's left side at 1.4 - 0.2 = 1.2. Its
    // height range of -0.2 to 0.2 overlaps the platform's side, so the side rays meet it.
    SceneObject& obstacle = placed("InTheWay", {1.4f, 0}, "Player");  // its left side 0.2 from the platform
    obstacle.AddComponent<engine::BoxCollider>()->setSize({0.4f, 0.4f});
    auto* pushed = obstacle.AddComponent<game::Controller2D>();
    pushed->collisionMask = mask({"Ground"});
    frames(1);
    carrier->UpdateRaycastOrigins();

    ASSERT_TRUE(carrier->CalculatePassengerMovement({0.3f, 0, 0}));
    ASSERT_EQ(carrier->passengerMovement.size(), 2u);
    // Passengers are told apart by their object and not by their place in the list, so the test
    // does not fix the order in which the phases find them. The order of moving is set by
    // moveBeforePlatform: the one in the way must clear the space first, while the one on top
    // follows.
    for (const auto& p : carrier->passengerMovement) {
        if (p.transform.get() == &rider->sceneObject()) {
            EXPECT_FALSE(p.moveBeforePlatform);
            EXPECT_TRUE(p.standingOnPlatform);
            EXPECT_NEAR(p.velocity.x, 0.3f, kTol);
        } else {
            EXPECT_TRUE(p.moveBeforePlatform);
            EXPECT_FALSE(p.standingOnPlatform);
            // Hit 0.2 + skin from the inset ray origin: pushed by 0.3 - (0.215 - skin).
            EXPECT_NEAR(p.velocity.x, 0.1f, kTol);
        }
    }
    carrier->MoveCarrying({0.3f, 0, 0});
    EXPECT_NEAR(rider->transform().position().x, 0.3f, kTol);
    // The platform's right side ends at 1 + 0.3 = 1.3 and the obstacle's left side at 1.2 + 0.1 =
    // 1.3, so they touch without overlapping.
    const float platformRight = carrier->transform().position().x + 1;
    EXPECT_NEAR(obstacle.transform().position().x - 0.2f, platformRight, kTol) << "against the side, not in it";
}

TEST_F(RiderTest, ARiderFoundByTwoPhasesMovesOnceFirstPhaseFirst) {
    // Rising and sideways: the rider on top is found by the vertical push, and again by the side
    // rays of a platform as tall as it is wide; it moves once, as the vertical push says.
    build({0, 0.05f});
    ASSERT_TRUE(carrier->CalculatePassengerMovement({0.2f, 0.1f, 0}));
    // One entry holds both parts of the movement: the full 0.2 sideways, and 0.1 less the gap of
    // 0.05 upward. A second entry would carry the rider sideways twice.
    ASSERT_EQ(carrier->passengerMovement.size(), 1u);
    EXPECT_NEAR(carrier->passengerMovement.front().velocity.x, 0.2f, kTol);
    EXPECT_NEAR(carrier->passengerMovement.front().velocity.y, 0.05f, kTol);
}

TEST_F(RiderTest, AStillPlatformFindsNobodyAndARiderWithoutAMoverIsSkipped) {
    build({0, 0});
    EXPECT_FALSE(carrier->CalculatePassengerMovement({0, 0, 0}));

    // Destroys the component, not its object. The collider stays, so the rays still find a
    // passenger, but nothing is left that could move it.
    engine.Destroy(rider);  // the object stays, its mover goes
    engine::LogCapture log;
    frames(1);
    carrier->UpdateRaycastOrigins();
    // The calculation still lists the passenger. It is MoveCarrying that skips it, warns once and
    // leaves it at x = 0.
    ASSERT_TRUE(carrier->CalculatePassengerMovement({0.1f, 0, 0}));
    carrier->MoveCarrying({0.1f, 0, 0});
    EXPECT_NEAR(carrier->passengerMovement.front().transform->transform().position().x, 0, kTol);
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "has no Controller2D"), 1);
}

// ---- the leg movement ---------------------------------------------------------------------------

TEST(Waypoints, EasingOneIsHalfwayAtHalfTimeAndATenthAtAQuarter) {
    // The expected values fit x^a / (x^a + (1 - x)^a) with a = ease + 1. For ease 1 at a quarter
    // that is 0.0625 / (0.0625 + 0.5625) = 0.1, and at three quarters 0.9. Ease 0 leaves x as it
    // is.
    struct Case {
        float ease, at, expected;
    } cases[] = {{0, 0.25f, 0.25f}, {0, 0.5f, 0.5f}, {1, 0.25f, 0.1f}, {1, 0.5f, 0.5f}, {1, 0.75f, 0.9f}};
    for (const Case& c : cases) {
        // A fresh place for each case makes the single call start at the beginning of the leg, so
        // the time passed in is also the share of the leg covered.
        PathPlace place;
        bool ended = false;
        // A 10-unit leg at 10 units per second takes 1 s.
        Vec3 at = Waypoints::Advance({{0, 0}, {10, 0}}, place, 10, c.ease, c.at, 0, {}, ended);
        EXPECT_NEAR(at.x, 10 * c.expected, 1e-3f) << "ease " << c.ease << " at " << c.at;
        EXPECT_FALSE(ended);
    }
}

TEST(Waypoints, NoPathFewerThanTwoPointsAndAZeroLegEndsAtOnce) {
    PathPlace place;
    // Starts as true, so the false expected below shows that Advance sets the flag even when there
    // is no path to follow.
    bool ended = true;
    // With one point there is no leg: the platform's present position (1, 2) comes back unchanged
    // and the lone point at (5, 5) is not jumped to. An empty path behaves the same.
    EXPECT_EQ(Waypoints::Advance({{5, 5}}, place, 3, 0, 0.1f, 0, {1, 2}, ended), Vec3(1, 2));
    EXPECT_FALSE(ended);
    EXPECT_EQ(Waypoints::Advance({}, place, 3, 0, 0.1f, 0, {1, 2}, ended), Vec3(1, 2));

    // The first two points coincide, so the first leg has no length. It must end on this call and
    // move the index on to 1, giving the point itself as the position and not an undefined one.
    Vec3 at = Waypoints::Advance({{2, 2}, {2, 2}, {4, 2}}, place, 3, 0, 1.0f / 60, 0, {2, 2}, ended);
    EXPECT_TRUE(ended);
    EXPECT_EQ(at, Vec3(2, 2));
    EXPECT_EQ(place.fromWaypointIndex, 1);
    // No time, no progress: the zero leg stays.
    PathPlace still;
    // `ended` is still true from the call before, so the false afterwards comes from this call.
    // With the game paused, a zero leg must not run through the path.
    Waypoints::Advance({{2, 2}, {2, 2}}, still, 3, 0, 0, 0, {2, 2}, ended);
    EXPECT_FALSE(ended);
}

// ---- PlatformControllerNEW ----------------------------------------------------------------------

class PlatformNewTest : public WorldFixture {
protected:
    // A platform at the origin over the offsets; 1 unit per second, no wait unless asked.
    PlatformControllerNEW& make(std::vector<Vec3> offsets, float wait = 0) {
        // The settings are made before the first frame runs, because Start reads them. At a speed
        // of 1, seconds of travel equal units of path, which the tests below rely on.
        auto& p = platform<PlatformControllerNEW>({0, 0});
        p.localWaypoints = std::move(offsets);
        p.speed = 1;
        p.waitTime = wait;
        return p;
    }
    // Frames until the platform has moved (the start rest), then `seconds` of travel.
    Vec2 travel(PlatformControllerNEW& p, float seconds) {
        // Rounds to the nearest whole frame, as a cast alone would drop a frame whenever the
        // product falls just below a whole number.
        frames(static_cast<int>(std::lround(seconds * 60)));
        return p.transform().position().xy();
    }
};

TEST_F(PlatformNewTest, ARestsDelayStartPlusWaitTimeThenTravels) {
    auto& p = make({{0, 0}, {10, 0}}, 0.5f);
    p.delayStart = 1;
    frames(1);  // Start: "Play" is due at 1 s, the rest ends 0.5 s later
    // 1 + 88 frames are 1.48 s, just short of the 1 + 0.5 s rest. The 8 frames after the check
    // bring it to 97, about 1.6 s.
    frames(88);
    EXPECT_EQ(p.transform().position().x, 0) << "still resting at 1.48 s";
    frames(8);
    EXPECT_GT(p.transform().position().x, 0) << "on its way at 1.61 s";
}

struct RouteCase {
    const char* name;
    bool cyclic;
    Vec2 after;  // where the platform is 1.5 legs after reaching C
};

class RouteTest : public PlatformNewTest, public ::testing::WithParamInterface<RouteCase> {};

// One path, run once with each setting of `cyclic`, so that flag alone decides where the platform
// goes after its last point.
TEST_P(RouteTest, APathOfThreeEitherComesBackOrGoesRound) {
    auto& p = make({{0, 0}, {2, 0}, {2, 2}});
    p.cyclic = GetParam().cyclic;
    frames(2);  // "Play" runs in the second frame
    // The legs A to B and B to C are 2 units each, so four seconds at speed 1 end at C. One more
    // second covers 1 unit: back along the last leg to (2, 1), or along the diagonal of 2.83 units
    // to about (1.29, 1.29). The tolerance of 0.05 allows for about three frames of travel.
    travel(p, 4);  // A -> B -> C
    EXPECT_NEAR(p.transform().position().x, 2, 0.05f);
    EXPECT_NEAR(p.transform().position().y, 2, 0.05f);
    travel(p, 1);
    Vec2 at = p.transform().position().xy();
    EXPECT_NEAR(at.x, GetParam().after.x, 0.05f);
    EXPECT_NEAR(at.y, GetParam().after.y, 0.05f);
}

// The case names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores, so they are written without spaces.
INSTANTIATE_TEST_SUITE_P(PlatformControllerNEW, RouteTest,
                         ::testing::Values(RouteCase{"NonCyclicReturnsCToB", false, {2, 1}},
                                           // C -> A is 2.83 long: after 1 s it is 35 % of the way.
                                           RouteCase{"CyclicGoesCToA", true, {2 - 2 / std::sqrt(8.0f), 2 - 2 / std::sqrt(8.0f)}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlatformNewTest, AOneWayTripStopsForGoodAtTheLastPoint) {
    auto& p = make({{0, 0}, {1, 0}});
    p.isLoop = false;
    frames(2);
    // The trip takes one second of the three. A looping platform would go there, back and there
    // again and also be near x = 1 by now, so the finished flag and the disabled component are
    // what tell the two apart.
    travel(p, 3);
    EXPECT_TRUE(p.isFinishedWays());
    EXPECT_FALSE(p.enabled());
    EXPECT_NEAR(p.transform().position().x, 1, 1e-3f);
}

// The character waits at x = 30 on ground of its own, far from the platform, so that nothing rides
// it until the test puts it there.
TEST_F(PlatformNewTest, MoveWhenPlayerWaitsForARiderAndStopsWhenItLeaves) {
    auto& p = make({{0, 0}, {10, 0}});
    p.moveWhenPlayer = true;
    // Half the platform's height of 0.5 below zero, which puts its top at y = 0, level with the
    // character's feet.
    p.transform().setPosition({0, -0.25f, 0});
    game::Player& runner = spawn({30, 0});
    solid("Ground", {25, -1}, {10, 1});
    start();
    frames(30);
    EXPECT_EQ(p.transform().position().x, 0);
    // Set a hair above the top, so that the character lands on the platform and does not start
    // inside it. In 30 frames the platform can cover at most 0.5, so the bound of 0.3 leaves 12
    // frames for noticing the rider.
    runner.transform().setPosition({0, 0.001f, 0});
    frames(30);
    const float ridden = p.transform().position().x;
    EXPECT_GT(ridden, 0.3f);
    EXPECT_NEAR(runner.transform().position().x, ridden, 0.02f) << "carried along";
    runner.transform().setPosition({30, 0, 0});
    frames(30);
    // An exact comparison: not even one frame of travel may follow once the rider has gone.
    EXPECT_EQ(p.transform().position().x, ridden) << "stopped mid-leg when the rider left";
}

struct HaltCase {
    const char* name;
    int travelFrames;  // frames of travel before the halt (60 frames finish the 1-unit leg)
};

class HaltTest : public PlatformNewTest, public ::testing::WithParamInterface<HaltCase> {};

// The halt must freeze the index and the progress along the leg as well as the position. Progress
// that ran on unseen would show as a jump at the release.
TEST_P(HaltTest, AHaltKeepsTheWholePlaceAndTheReleaseResumesFromIt) {
    auto& p = make({{0, 0}, {1, 0}}, 0.5f);
    frames(2);
    // 30 frames use up the wait of 0.5 s. After it, 20 frames are a third of the one-second leg,
    // while 59 leave the platform one frame short of the end, where a reversal would come next.
    frames(30);  // the rest
    frames(GetParam().travelFrames);
    p.IOnStopMovingOn();
    const PathPlace before = p.place;
    const Vec3 at = p.transform().position();
    // Two seconds are longer than the leg and the wait together, so a timer still running during
    // the halt would have had time to show itself.
    frames(120);
    EXPECT_EQ(p.transform().position(), at);
    EXPECT_EQ(p.place.fromWaypointIndex, before.fromWaypointIndex);
    EXPECT_EQ(p.place.percentBetweenWaypoints, before.percentBetweenWaypoints);
    EXPECT_FALSE(p.isReverseMoving) << "no reversal while halted";
    p.IOnStopMovingOff();
    frames(1);
    // One frame at speed 1 covers 1/60 of a unit. A larger step would mean that the halted time
    // was being caught up.
    EXPECT_LE(Vec3::distance(p.transform().position(), at), 1.0f / 60 + kTol) << "no jump along the path";
}

INSTANTIATE_TEST_SUITE_P(PlatformControllerNEW, HaltTest,
                         ::testing::Values(HaltCase{"MidLeg", 20}, HaltCase{"OnTheLegsLastFrame", 59}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlatformNewTest, LookTurnsTheShortWayTowardTheHeadingAndSettles) {
    // Heading 180 from 170 degrees, easing half the way each frame: it settles, never spins round.
    auto& p = make({{0, 0}, {-5, 0}});
    p.lookAtNextPoint = true;
    p.speedLook = 0.5f;
    p.transform().setEulerAngles({0, 0, 170});
    frames(2);
    // The remaining 10 degrees halve with every frame, and ten halvings already bring them to 10 /
    // 1024, below the tolerance. The leg of 5 units takes five seconds, so the heading does not
    // change meanwhile.
    frames(40);
    const float z = p.transform().eulerAngles().z;
    EXPECT_NEAR(z, 180, 0.01f);
}

TEST_F(PlatformNewTest, ThePathComesFromTheActiveMarkersOfPaths) {
    // The offset (9, 9) is there to be replaced: if it turned up in the result, the markers would
    // have been ignored.
    auto& p = make({{0, 0}, {9, 9}});
    SceneObject& paths = object("Paths");
    paths.transform().setPosition({5, 5, 0});
    for (Vec3 at : {Vec3{5, 5}, Vec3{6, 5}, Vec3{7, 5}}) object("Point", &paths).transform().setPosition(at);
    paths.transform().children()[2]->SetActive(false);
    p.Paths = &paths;
    frames(1);
    ASSERT_EQ(p.globalWaypoints.size(), 2u);
    // The markers are taken relative to (5, 5), where the Paths object and its first marker both
    // stand, and not as world places. The second, at (6, 5), thus gives (1, 0) for a platform at
    // the origin. The inactive third one is left out.
    EXPECT_EQ(p.globalWaypoints[1], Vec3(1, 0));
}

// ---- other movers -------------------------------------------------------------------------------

TEST_F(WorldFixture, SimplePathedMovingFollowsItsPathInWorldSpaceRotatedOrMirrored) {
    // A path read in the object's own space would lead along x at 90 degrees and downward at 180,
    // so the same end at (0, 3) for all three turns shows that neither turn nor mirroring is
    // applied.
    for (float turn : {0.0f, 90.0f, 180.0f}) {
        SceneObject& o = object("Spear");
        o.transform().setEulerAngles({0, 0, turn});
        o.transform().setLocalScale({-1, 1, 1});
        auto* m = o.AddComponent<game::SimplePathedMoving>();
        m->Init(0, 6, {{0, 0}, {0, 3}}, false);
        // The 3 units at speed 6 take half a second, so the pass is over well within these 60
        // frames. Only the component goes afterwards; the object stays and is destroyed at the end
        // of the round.
        frames(60);
        EXPECT_NEAR(o.transform().position().x, 0, kTol) << turn;
        EXPECT_NEAR(o.transform().position().y, 3, kTol) << turn;
        EXPECT_EQ(o.GetComponent<game::SimplePathedMoving>(), nullptr) << "one pass, then it removes itself";
        engine.Destroy(&o);
    }
}

TEST_F(WorldFixture, APathedMoverRestsAsLongWhateverTheClockReads) {
    // A wait kept in float time would end a frame early or late once the game has run a while.
    auto run = [this](double clock) {
        // Sets the clock before the mover is made, so that its whole life, first wait included, is
        // spent at that reading.
        engine.time.time = clock;
        SceneObject& o = object("Fish");
        auto* m = o.AddComponent<game::SimplePathedMoving>();
        m->Init(0, 2, {{0, 0}, {1, 0}}, true);
        m->waitTime = 0.3f;
        std::vector<float> xs;
        // A leg takes 0.5 s and a rest 0.3 s, so these three seconds hold several rests, and a
        // shift of one frame in any of them changes the positions recorded after it.
        for (int i = 0; i < 180; ++i) {
            frames(1);
            xs.push_back(o.transform().position().x);
        }
        engine.Destroy(&o);
        return xs;
    };
    const std::vector<float> early = run(0);
    // Compared exactly, frame by frame. Near 1000 a float can only step by about 0.00006, enough
    // to push the end of a wait across a frame boundary.
    for (double clock : {80.0, 1000.0}) EXPECT_EQ(run(clock), early) << clock << " s into a session";
}

TEST_F(WorldFixture, ShowHideShowsTwoNeighboursInTurn) {
    auto* show = object("Show").AddComponent<game::ShowHidePlatformer>();
    for (int i = 0; i < 3; ++i) show->platformers.emplace_back(&object("P"));
    auto shown = [&] {
        std::vector<int> out;
        for (int i = 0; i < 3; ++i)
            if (show->platformers[i]->activeSelf()) out.push_back(i);
        return out;
    };
    frames(1);
    // The pairs are an index and the one before it, wrapping at the start: 0 goes with 2, then 1
    // with 0, then 2 with 1.
    EXPECT_EQ(shown(), (std::vector<int>{0, 2}));
    // One frame more than a second, so the first change has certainly come due. From there on, 60
    // frames lead to the next one.
    frames(61);
    EXPECT_EQ(shown(), (std::vector<int>{0, 1}));
    frames(60);
    EXPECT_EQ(shown(), (std::vector<int>{1, 2}));

    auto* empty = object("Empty").AddComponent<game::ShowHidePlatformer>();
    frames(120);  // no platforms: nothing to do, nothing to fail
    // With no platforms there is no count to wrap round, so the index has to stay at 0.
    EXPECT_EQ(empty->current, 0);
}

TEST_F(WorldFixture, APulleySinksUnderWeightToItsLimitAndDriftsBackWhenLeft) {
    auto& left = platform<PlatformController>({-3, 0});
    auto& right = platform<PlatformController>({3, 0});
    SceneObject& limitLeft = object("LimitLeft");
    // The limits differ on purpose. The right side reaches its 1.5 while the left one, sinking,
    // moves away from its 2, so it is the right limit that stops the pair.
    limitLeft.transform().setPosition({-3, 2, 0});
    SceneObject& limitRight = object("LimitRight");
    limitRight.transform().setPosition({3, 1.5f, 0});
    auto* pulley = object("Pulley").AddComponent<game::TruckleController>();
    pulley->firstPlatform = &left;
    pulley->secondPlatform = &right;
    pulley->limitLeftPoint = &limitLeft;
    pulley->limitRightPoint = &limitRight;
    game::Player& runner = spawn({-3, 0.25f});
    start();

    pulley->isPlayerStand = true;  // what the left trigger reports
    frames(120);
    EXPECT_NEAR(right.transform().position().y, 1.5f, kTol) << "the right side rose to its limit";
    // The two sides mirror each other: what the right one rises, the left one sinks. The rider's
    // feet started 0.25 above the platform's centre and end at -1.5 + 0.25.
    EXPECT_NEAR(left.transform().position().y, -1.5f, kTol);
    EXPECT_TRUE(pulley->isLimited);
    EXPECT_NEAR(footY(runner), -1.25f, 0.02f) << "the rider went down with it";

    pulley->isPlayerStand = false;
    // Reaching the limit left this flag true, so it is cleared together with the weight to let the
    // platforms move again. It becomes true once more when they are back in balance.
    pulley->isLimited = false;
    frames(200);
    EXPECT_NEAR(left.transform().position().y, 0, kTol) << "back in balance, exactly";
    EXPECT_NEAR(right.transform().position().y, 0, kTol);
    EXPECT_TRUE(pulley->isLimited);
}

TEST_F(WorldFixture, AWheelTurnsClockwiseGoingRightOrUpTheOtherWayGoingLeftOrDownAndRestsStill) {
    SceneObject& o = object("Wheel");
    auto* wheel = o.AddComponent<game::WheelRotation>();
    wheel->speed = 60;  // one degree a frame
    // One frame at rest, so that the first step is measured from a place the wheel already knows.
    frames(1);
    struct Step {
        Vec2 move;
        float turn;
    } steps[] = {{{1, 0}, -1}, {{0, 1}, -1}, {{-1, 0}, 1}, {{0, -1}, 1}, {{0, 0}, 0}};
    for (const Step& step : steps) {
        const float before = o.transform().eulerAngles().z;
        o.transform().setPosition(o.transform().position() + Vec3(step.move));
        frames(1);
        float turned = o.transform().eulerAngles().z - before;
        // Angles wrap at a full circle. Turning from 0 to -1 may read as 359, and taking 360 off
        // the difference gives the -1 that is expected.
        if (turned > 180) turned -= 360;
        if (turned < -180) turned += 360;
        EXPECT_NEAR(turned, step.turn, 1e-3f) << "moving (" << step.move.x << ", " << step.move.y << ")";
    }
}

TEST_F(WorldFixture, ASwitcherTakesThePlatformInHandAndEachHitStartsOrStopsIt) {
    sounds();
    auto& p = platform<game::PlatformControllerNEW>({0, 0});
    // Both objects are set up asleep and the lever is woken first. The switcher can then take
    // control before the platform wakes, which would otherwise be free to set off on its own.
    p.sceneObject().SetActive(false);
    p.localWaypoints = {{0, 0}, {10, 0}};
    p.waitTime = 0;
    SceneObject& lever = object("Lever");
    lever.SetActive(false);
    auto* switcher = lever.AddComponent<game::PlatformControllerSwitcher>();
    switcher->targetControl = &p;
    switcher->sound = tone("Clunk");
    lever.SetActive(true);
    p.sceneObject().SetActive(true);
    // Checked before any frame has run: control must pass as soon as the lever wakes.
    EXPECT_TRUE(p.isManualControl);
    frames(30);
    EXPECT_EQ(p.transform().position().x, 0) << "held until switched on";
    switcher->TakeDamage(1, {}, nullptr, {});
    frames(30);
    const float moving = p.transform().position().x;
    EXPECT_GT(moving, 0.5f);
    switcher->TakeDamage(1, {}, nullptr, {});
    frames(30);
    // The tolerance lets the platform move a little while the second hit takes effect. Half a
    // second of further travel would exceed it.
    EXPECT_NEAR(p.transform().position().x, moving, 0.1f) << "stopped again";
    EXPECT_EQ(played("Clunk"), 2);

    engine::LogCapture log;
    SceneObject& loose = object("LooseLever");
    // This lever is awake from the start, so the check for a target runs as the component is
    // added, before the test could assign one.
    auto* unset = loose.AddComponent<game::PlatformControllerSwitcher>();
    EXPECT_FALSE(unset->enabled()) << "no platform to switch: it stops";
    unset->TakeDamage(1, {}, nullptr, {});
    // The hit on the disabled switcher must do nothing and add no second error to the one reported
    // at its start.
    EXPECT_EQ(log.count(engine::LogLevel::Error, "has no targetControl"), 1);
}

}  // namespace
}  // namespace worldtest
