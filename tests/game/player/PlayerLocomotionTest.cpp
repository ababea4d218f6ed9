// The character's locomotion in a level: jumps, air jumps, wall slides and wall jumps, the hard
// landing, the level's limits and the runner mode, driven through keys and its operations.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/TypeBuilder.hpp"
#include "game/camera/CameraPlay.hpp"
#include "game/camera/CameraPlay_Shake.hpp"
#include "game/core/LevelMapType.hpp"
#include "game/player/IStandOnEvent.hpp"
#include "game/player/PlayerWorld.hpp"

namespace playertest {

// Counts the bumps a block above the character takes.
class BumpCounter : public engine::Component {
public:
    int hits = 0;
    void BoxHit() { ++hits; }
    // Registers the method under a string name, which has to change along with it. The tests do
    // not call BoxHit themselves.
    static void Describe(engine::TypeBuilder& b) { b.op("BoxHit", &BumpCounter::BoxHit); }
};
DUSK_COMPONENT(BumpCounter);

// Records who stands on it.
class StandRecorder : public engine::Component, public game::IStandOnEvent {
public:
    // Tests compare differences of this count, because frames run during start-up report as well.
    int calls = 0;
    engine::Ref<SceneObject> last;
    void StandOnEvent(SceneObject& instigator) override {
        ++calls;
        // Only the latest instigator is kept.
        last = &instigator;
    }
};
DUSK_COMPONENT(StandRecorder);

namespace {

using game::GameState;
using game::Player;

// Tolerance for positions and speeds summed up over many frames.
constexpr float kTol = 1e-3f;

// Frames until the character stops rising; returns the rising frames, `peak` the highest foot.
int riseOf(PlayerWorld& world, const Player& p, float& peak, void (PlayerWorld::*frames)(int, float)) {
    // The stepping function is handed in as a member pointer, by LocomotionTest::rise. The 200
    // frames below bound the loop if the character keeps rising.
    int rising = 0;
    float last = PlayerWorld::footY(p);
    peak = last;
    for (int i = 0; i < 200; ++i) {
        (world.*frames)(1, 1.0f / 60.0f);
        float y = PlayerWorld::footY(p);
        // The frame that did not rise has already been stepped, so on return the character is one
        // frame past its peak. That frame is not counted.
        if (y <= last) break;
        ++rising;
        last = peak = y;
    }
    return rising;
}

class LocomotionTest : public PlayerWorld {
protected:
    int rise(const Player& p, float& peak) { return riseOf(*this, p, peak, &LocomotionTest::frames); }
};

TEST_F(LocomotionTest, JumpConstantsFollowFromHeightAndApexTime) {
    solid("Ground", {-20, -1}, {40, 1});
    Player& p = spawn({0, 0});
    start();
    // The speeds follow from v * v = 2 * g * h. 15 against 37.5 reaches its apex after 15 / 37.5 =
    // 0.4 s at height 225 / 75 = 3, and the short jump's sqrt(75) reaches height 1.
    EXPECT_FLOAT_EQ(p.gravity, -37.5f);
    EXPECT_FLOAT_EQ(p.maxJumpVelocity, 15);
    EXPECT_FLOAT_EQ(p.minJumpVelocity, std::sqrt(75.0f));
    EXPECT_EQ(p.numberOfJumpLeft, 0);  // held at 0 while grounded
    EXPECT_TRUE(game::CameraFollow::Instance->manualControl);
}

// ---- ground jump ---------------------------------------------------------------------------------

struct JumpCase {
    // Becomes part of the test's name, for which gtest takes only letters, digits and underscores.
    const char* name;
    bool tap;  // press and release in one frame
    int risingFrames;
    float peak;
};

class JumpTest : public LocomotionTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(JumpTest, JumpHeightFollowsHowLongTheButtonIsHeld) {
    const JumpCase& t = GetParam();
    solid("Ground", {-20, -1}, {40, 1});
    Player& p = spawn({0, 0});
    start();
    ASSERT_TRUE(p.isGrounded());

    // A tap releases the key within the frame of the press, so the rise runs at the short jump's
    // speed. press leaves the key down for the whole rise.
    if (t.tap) tap(Key::Space);
    else press(Key::Space);
    float peak;
    EXPECT_EQ(rise(p, peak), t.risingFrames);
    EXPECT_NEAR(peak, t.peak, kTol);
}

// Each frame takes 37.5 / 60 = 0.625 off the speed before moving. Held: 15 - 0.625 * 24 = 0, so 23
// frames rise, by (23 * 15 - 0.625 * 276) / 60 = 2.875 in all. Tapped: 8.66 / 0.625 = 13.9, so 13
// frames rise, by (13 * 8.66 - 0.625 * 91) / 60 = 0.928. Both stay below the ideal heights of 3
// and 1 because the motion goes in steps.
INSTANTIATE_TEST_SUITE_P(Player, JumpTest,
                         ::testing::Values(JumpCase{"HeldJumpRisesFull", false, 23, 2.875f},
                                           JumpCase{"TappedJumpIsShort", true, 13, 0.92847f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CapCase {
    int heldFrames;  // frames between the press and the release
    // Whether the release finds the character faster than minJumpVelocity.
    bool capped;
};

class JumpOffTest : public LocomotionTest, public ::testing::WithParamInterface<CapCase> {};

TEST_P(JumpOffTest, LettingGoCutsOnlyAFastRise) {
    const auto [heldFrames, capped] = GetParam();
    solid("Ground", {-20, -1}, {40, 1});
    Player& p = spawn({0, 0});
    start();

    press(Key::Space);
    frames(heldFrames);
    // Read before the release. The next frame handles the release and then applies one step of
    // gravity, which the expected value includes.
    float before = p.velocity.y;
    release(Key::Space);
    frames(1);

    float gravityStep = 37.5f * kDt;
    float expected = (capped ? p.minJumpVelocity : before) - gravityStep;
    // Confirms that the held frames really put the case on the intended side of the limit.
    EXPECT_EQ(before > p.minJumpVelocity, capped);
    EXPECT_NEAR(p.velocity.y, expected, kTol);
}

// The speed after n frames is 15 - 0.625 n: 13.75 after 2 and 9.375 after 9 are above 8.66 and get
// cut, 8.125 after 11 is below it and is kept.
INSTANTIATE_TEST_SUITE_P(Player, JumpOffTest, ::testing::Values(CapCase{2, true}, CapCase{9, true}, CapCase{11, false}),
                         [](const auto& info) { return "held" + std::to_string(info.param.heldFrames) + "Frames"; });

// ---- air jumps -----------------------------------------------------------------------------------

struct AirCase {
    const char* name;
    int numberOfJumpMax;
    bool walkOffLedge;  // airborne without a ground jump
    // How many of the four attempts are expected to work.
    int airJumps;
};

class AirJumpTest : public LocomotionTest, public ::testing::WithParamInterface<AirCase> {};

TEST_P(AirJumpTest, AirJumpsAreCountedFromTheGroundJump) {
    const AirCase& t = GetParam();
    solid("Ledge", {-20, 20}, {20.5f, 1});  // edge at x = 0.5; a long fall beyond it
    solid("Floor", {-40, -40}, {80, 1});
    Player& p = spawn({0, 21});
    // Set before start(), so that it holds from the first jump on.
    p.numberOfJumpMax = t.numberOfJumpMax;
    start();

    if (t.walkOffLedge) {
        p.MoveRight();
        while (p.isGrounded()) frames(1);
        p.StopMove();
    } else {
        press(Key::Space);  // held: a full ground jump
        frames(1);
    }
    ASSERT_FALSE(p.isGrounded());

    int airJumps = 0;
    // Four attempts are more than any case grants, so the refused ones are tested too. With three
    // jumps the ground jump uses one, attempts one and two work, and three and four do nothing.
    for (int attempt = 0; attempt < 4; ++attempt) {
        frames(6);
        p.Jump();  // the on-screen jump button
        frames(1);
        // An air jump leaves the short jump's speed after this frame's gravity.
        if (std::fabs(p.velocity.y - (p.minJumpVelocity - 37.5f * kDt)) < kTol) ++airJumps;
    }
    EXPECT_EQ(airJumps, t.airJumps);
    EXPECT_FALSE(p.isGrounded());
    if (t.airJumps > 0) {
        EXPECT_EQ(animState(p), "DoubleJump");
    }
}

// The ledge cases give none because the count is held at 0 on the ground and only the ground jump
// fills it; walking off leaves it at 0.
INSTANTIATE_TEST_SUITE_P(Player, AirJumpTest,
                         ::testing::Values(AirCase{"OneJumpHasNoAirJump", 1, false, 0},
                                           AirCase{"TwoJumpsGiveOneAirJump", 2, false, 1},
                                           AirCase{"ThreeJumpsGiveTwoAirJumps", 3, false, 2},
                                           AirCase{"WalkingOffALedgeGivesNone", 2, true, 0},
                                           AirCase{"WalkingOffALedgeGivesNoneOfThree", 3, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- walls ---------------------------------------------------------------------------------------

class WallWorld : public LocomotionTest {
protected:
    // Falling beside a tall wall on the right, steering into it, until the slide has begun.
    Player& slidingOnTheRight() {
        solid("Floor", {-20, -1}, {40, 1});
        // The wall's face is 0.02 from the character's side, so steering right touches it almost
        // at once.
        solid("Wall", {kWidth / 2 + 0.02f, -1}, {1, 40});
        Player& p = spawn({0, 15});
        start();
        p.MoveRight();
        // Waits for the slide and also for the stick timer to be running, which the letting-go
        // case is measured from. The loop gives up after 30 frames, so callers assert wallSliding
        // themselves.
        for (int i = 0; i < 30 && !(p.wallSliding && p.timeToWallUnstick > 0); ++i) frames(1);
        return p;
    }
};

struct SlideCase {
    const char* name;
    float steer;  // +1 into the wall, 0 none, -1 away
    // Greatest downward speed, given as a positive number.
    float cap;
    bool letsGo;  // after wallStickTime without steering
};

class WallSlideTest : public WallWorld, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(WallSlideTest, SlideSpeedIsCappedByTheSteering) {
    const SlideCase& t = GetParam();
    Player& p = slidingOnTheRight();
    ASSERT_TRUE(p.wallSliding);
    if (t.steer > 0) p.MoveRight();
    else if (t.steer < 0) p.MoveLeft();
    else p.StopMove();
    EXPECT_TRUE(p.isFacingRight);  // no turning away while sliding

    int slidFrames = 0;
    for (int i = 0; i < 60 && p.wallSliding; ++i) {
        frames(1);
        // The frame that lets go is left out, because the cap no longer applies to it.
        if (p.wallSliding) {
            ++slidFrames;
            EXPECT_NEAR(p.velocity.y, -t.cap, kTol) << "frame " << i;
            EXPECT_EQ(p.velocity.x, 0);
        }
    }
    // Only missing steering runs the clinging out. Steering away slides at its own speed but still
    // holds on for the whole second.
    if (t.letsGo) {
        // 0.25 s of clinging, then it lets go and turns away.
        EXPECT_NEAR(slidFrames, 15, 1);
        EXPECT_FALSE(p.wallSliding);
        EXPECT_FALSE(p.isFacingRight);
    } else {
        EXPECT_TRUE(p.wallSliding);
    }
}

INSTANTIATE_TEST_SUITE_P(Player, WallSlideTest,
                         ::testing::Values(SlideCase{"SteeringIn", 1, 0.15f, false},
                                           SlideCase{"NoSteeringClingsThenLetsGo", 0, 0.5f, true},
                                           SlideCase{"SteeringAway", -1, 0.3f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct WallJumpCase {
    const char* name;
    float steer;
    bool wallSlideJumpUp;
    // Points at the character's own setting, so the test follows the tuned value instead of
    // repeating it.
    engine::Vec2 Player::*kick;
    // Whether the character ends up facing away from the wall.
    bool flips;
    float wallCheckOffFor;  // seconds
};

class WallJumpTest : public WallWorld, public ::testing::WithParamInterface<WallJumpCase> {};

TEST_P(WallJumpTest, WallJumpKicksOffByTheSteering) {
    const WallJumpCase& t = GetParam();
    Player& p = slidingOnTheRight();
    p.wallSlideJumpUp = t.wallSlideJumpUp;
    ASSERT_TRUE(p.wallSliding);
    // Set directly, with no frame in between, so the slide itself is unchanged when the jump
    // comes.
    p.input.x = t.steer;

    p.Jump();

    engine::Vec2 kick = p.*(t.kick);
    // The kick's x is stored as a distance away from the wall. The wall is on the right here, so
    // it turns negative.
    EXPECT_EQ(p.velocity, Vec3(-kick.x, kick.y, 0));
    EXPECT_FALSE(p.wallSliding);
    EXPECT_EQ(p.isFacingRight, !t.flips);
    EXPECT_EQ(p.numberOfJumpLeft, 0);
    // Grabbing the next wall is allowed after a leap, but not after climbing or jumping off.
    EXPECT_EQ(p.allowGrapNextWall, t.kick == &Player::wallLeap);

    int offFrames = 0;
    while (!p.allowCheckWall && offFrames < 60) {
        frames(1);
        ++offFrames;
    }
    // 0.35 s is 21 frames, 0.1 s is 6 and 0.05 s is 3; one frame of slack covers rounding.
    EXPECT_NEAR(offFrames * kDt, t.wallCheckOffFor, kDt + 1e-4f);

    // No air jump after a wall jump.
    float vy = p.velocity.y;
    // numberOfJumpLeft is 0, so the call must leave the speed as it is.
    p.Jump();
    EXPECT_EQ(p.velocity.y, vy);
}

INSTANTIATE_TEST_SUITE_P(
    Player, WallJumpTest,
    ::testing::Values(WallJumpCase{"IntoTheWallClimbs", 1, true, &Player::wallJumpClimb, false, 0.35f},
                      WallJumpCase{"IntoTheWallWithoutClimbLeaps", 1, false, &Player::wallLeap, true, 0.05f},
                      WallJumpCase{"NoSteeringJumpsOff", 0, true, &Player::wallJumpOff, true, 0.1f},
                      WallJumpCase{"AwayLeaps", -1, true, &Player::wallLeap, true, 0.05f}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- hard landing --------------------------------------------------------------------------------

struct FallCase {
    // Frames of free fall before the landing.
    int fallFrames;
    bool stuns;
};

class HardLandingTest : public LocomotionTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(HardLandingTest, ALongFallEndsInAStunWithAShake) {
    const auto [fallFrames, stuns] = GetParam();
    solid("Ground", {-20, -1}, {40, 1});
    // Free fall from rest covers 0.625 n (n + 1) / 120 in n frames.
    float height = 0.625f * fallFrames * (fallFrames + 1) / 120.0f + 0.01f;
    // The height leaves 0.01 after the given number of frames, so the landing comes in the next
    // one. For 70 frames it is 0.625 * 70 * 71 / 120 + 0.01 = 25.9.
    Player& p = spawn({0, height});
    frames(1);  // start-up
    int airborne = 0;
    while (!p.isGrounded() && airborne < 200) {
        frames(1);
        if (!p.isGrounded()) ++airborne;
    }
    // Makes sure the fall lasted as long as the case says, since the stun depends on that time.
    ASSERT_EQ(airborne + 1, fallFrames);  // the start-up frame fell too

    EXPECT_EQ(p.forceStannding, stuns);
    // The landing clears the fall timer with or without a stun.
    EXPECT_EQ(p.fd_timeCounter, 0);
    frames(1);
    // Compared with the flag, so the short fall also proves that the pose stays away.
    EXPECT_EQ(animState(p) == "SitDown", stuns);
    // The camera may have no CameraPlay yet, which counts as no shake.
    const auto* shake = game::CameraPlay::CurrentCamera ? game::CameraPlay::CurrentCamera->sceneObject().GetComponent<game::CameraPlay_Shake>() : nullptr;
    EXPECT_EQ(shake != nullptr, stuns);
    if (shake) {
        EXPECT_FLOAT_EQ(shake->Duration, p._eqTime);
        EXPECT_FLOAT_EQ(shake->Speed, p._eqSpeed);
        EXPECT_FLOAT_EQ(shake->Size, p._eqSize);
    }
    if (stuns) {
        // Stunned: no running and no jumping until fd_timeIdle has passed.
        p.isPlaying = true;
        p.MoveRight();
        p.Jump();
        frames(10);
        EXPECT_EQ(p.velocity.x, 0);
        EXPECT_TRUE(p.isGrounded());
        // Together with the frames before, a good second since the landing, which outlasts the
        // stun.
        frames(60);
        EXPECT_FALSE(p.forceStannding);
    }
}

// 70 frames are 1.17 s of falling and 50 are 0.83 s; the limit for a stun lies between them.
INSTANTIATE_TEST_SUITE_P(Player, HardLandingTest, ::testing::Values(FallCase{70, true}, FallCase{50, false}),
                         [](const auto& info) { return "fell" + std::to_string(info.param.fallFrames) + "Frames"; });

TEST_F(LocomotionTest, SlidingDownAWallResetsTheFallTimer) {
    solid("Floor", {-20, -1}, {40, 1});
    solid("Wall", {kWidth / 2 + 0.02f, -1}, {1, 40});
    Player& p = spawn({0, 20});
    start();
    frames(30);
    // Proves that the timer was running, so the 0 after the slide is a reset and not a timer that
    // had not started.
    ASSERT_GT(p.fd_timeCounter, 0.4f);
    p.MoveRight();
    frames(5);
    EXPECT_TRUE(p.wallSliding);
    EXPECT_EQ(p.fd_timeCounter, 0);
}

// ---- the level's limits and the runner mode --------------------------------------------------------

struct LimitCase {
    const char* name;
    float towards;  // -1 the left limit, +1 the right limit
};

class LimitTest : public LocomotionTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(LimitTest, TheLevelLimitsStopTheCharacterButNotWalkingAway) {
    const float towards = GetParam().towards;
    solid("Ground", {-40, -1}, {80, 1});
    // The last two arguments are the level's lower-left and upper-right limits, here x from -3 to
    // 3.
    Player& p = spawn({0, 0}, {-3, -20}, {3, 100});
    start();

    if (towards < 0) p.MoveLeft();
    else p.MoveRight();
    frames(120);
    // Stopped once the inset corner is past the limit: at most two frames of running beyond it.
    float beyond = (p.transform().position().x + towards * kWidth / 2 - 3 * towards) * towards;
    EXPECT_GT(beyond, 0);
    EXPECT_LT(beyond, 2 * p.moveSpeed * kDt + kSkin);
    EXPECT_EQ(p.velocity.x, 0);

    // Walking away is not held back (the smoothing's rate from pushing costs at most one frame).
    if (towards < 0) p.MoveRight();
    else p.MoveLeft();
    float x = p.transform().position().x;
    frames(2);
    // Negative means away from the limit, on either side.
    EXPECT_LT((p.transform().position().x - x) * towards, 0);
    EXPECT_LT(p.velocity.x * towards, 0);
}

INSTANTIATE_TEST_SUITE_P(Player, LimitTest, ::testing::Values(LimitCase{"Left", -1}, LimitCase{"Right", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocomotionTest, EveryFrameBelowTheLowerLimitReportsAGameOver) {
    Player& p = spawn({0, 0}, {-100, -5}, {100, 100});
    start();
    auto& level = *game::GameManager::Instance;
    // The attempt counter is global, so only its growth is compared.
    int attempts = game::GlobalValue::Attempt();

    // Falling with nothing below: each frame under the limit is reported again.
    int reports = 0, framesBelow = 0;
    for (int i = 0; i < 90; ++i) {
        // Put the level back into play, so that the next report shows as a change to Dead again.
        level.State(GameState::Playing);
        // Read before stepping, because the frame judges by the corner left by the previous move.
        bool below = p.controller->raycastOrigins.bottomLeft.y < -5;
        frames(1);
        if (below) {
            ++framesBelow;
            EXPECT_EQ(level.State(), GameState::Dead) << "frame " << i;
        }
        reports = game::GlobalValue::Attempt() - attempts;
    }
    // Falling 5 units takes about sqrt(10 / 37.5) = 0.52 s, so the 90 frames leave plenty of time
    // below the limit.
    ASSERT_GT(framesBelow, 10);
    EXPECT_EQ(reports, framesBelow);
    EXPECT_TRUE(p.isDead);
}

TEST_F(LocomotionTest, ALevelHighAboveTheOriginDoesNotEndBeforeTheFirstMove) {
    solid("Ground", {-20, 9}, {40, 1});
    // The lower limit of 5 lies above the origin: a ray corner still at y = 0 would count as
    // having fallen out.
    Player& p = spawn({0, 10}, {-100, 5}, {100, 100});
    start();
    frames(5);
    EXPECT_EQ(game::GlobalValue::Attempt(), 0);
    EXPECT_EQ(game::GameManager::Instance->State(), GameState::Playing);
    EXPECT_FALSE(p.isDead);
}

TEST_F(LocomotionTest, ARunnerLevelRunsRightWhateverTheInputButStillJumps) {
    solid("Ground", {-20, -1}, {200, 1});
    auto* map = engine.createObject("Map").AddComponent<game::LevelMapType>();
    // The map and its type must exist before start(), after which forceRunning is expected to be
    // on.
    map->controllerType = game::LevelMapType::CONTROLLER::RUNNER;
    Player& p = spawn({0, 0});
    p.mulSpeedc = 1.5f;
    start();
    ASSERT_TRUE(p.forceRunning);

    // Steering left must not slow the run to the right.
    press(Key::A);
    frames(60);
    EXPECT_NEAR(p.velocity.x, p.moveSpeed * p.mulSpeedc, kTol);
    release(Key::A);
    press(Key::Space);
    frames(1);
    // A full jump of 15 less one frame of gravity, 0.625.
    EXPECT_NEAR(p.velocity.y, p.maxJumpVelocity - 37.5f * kDt, kTol);

    game::GameManager::Instance->GameFinish(0);
    EXPECT_FALSE(p.forceRunning);
}

// ---- keyboard, facing, ceilings and what lies below ------------------------------------------------

TEST_F(LocomotionTest, KeysSteerAndFlipAndDownDropsThroughAOneWayPlatform) {
    oneWay("Ledge", -5, 5, 0);
    solid("Floor", {-20, -4}, {40, 1});
    Player& p = spawn({0, 0});
    start();

    press(Key::A);
    frames(1);
    EXPECT_EQ(p.input, Vec2(-1, 0));
    EXPECT_FALSE(p.isFacingRight);
    // Facing left is shown by mirroring the object's x scale.
    EXPECT_LT(p.transform().localScale().x, 0);
    release(Key::A);
    frames(1);
    EXPECT_EQ(p.input, Vec2(0, 0));

    press(Key::Down);
    frames(10);
    // Ten frames of free fall cover 0.625 * 10 * 11 / 120 = 0.57.
    EXPECT_LT(footY(p), -0.5f);
    release(Key::Down);
    frames(60);
    EXPECT_TRUE(p.isGrounded());
    EXPECT_NEAR(footY(p), -3, kTol);
}

TEST_F(LocomotionTest, ACeilingStopsTheRiseAndBumpsTheBlockOnceARay) {
    solid("Ground", {-20, -1}, {40, 1});
    // The block spans x from -1 to 1 above the character, with its underside at 1.5.
    SceneObject& block = solid("Block", {-1, 1.5f}, {2, 1}, "Platform");
    auto* bumps = block.AddComponent<BumpCounter>();
    Player& p = spawn({0, 0});
    start();

    tap(Key::Up);
    // Stop on the contact frame itself, because the bump is only counted in the update after it.
    for (int i = 0; i < 20 && !p.controller->collisions.above; ++i) frames(1);
    ASSERT_TRUE(p.controller->collisions.above);
    EXPECT_EQ(p.velocity.y, 0);
    frames(1);  // the frame update after the bump probes upwards
    // One bump for each of the three upward rays.
    EXPECT_EQ(bumps->hits, 3);
}

TEST_F(LocomotionTest, EveryGroundedFrameTellsTheGroundWhoStandsOnIt) {
    SceneObject& ground = solid("Ground", {-20, -1}, {40, 1});
    auto* recorder = ground.AddComponent<StandRecorder>();
    Player& p = spawn({0, 0});
    start();
    int before = recorder->calls;
    frames(5);
    // One call per frame, counted from after start-up.
    EXPECT_EQ(recorder->calls - before, 5);
    EXPECT_EQ(recorder->last.get(), &p.sceneObject());
}

// ---- slope crests -------------------------------------------------------------------------------

struct CrestCase {
    const char* name;
    float angle;
};

class CrestTest : public LocomotionTest, public ::testing::WithParamInterface<CrestCase> {};

TEST_P(CrestTest, WalkingOverACrestNeverLeavesTheGround) {
    // A plateau whose edge meets a slope down, and further on a slope up onto a flat top.
    const float angle = GetParam().angle;
    const float rise = 2;
    // Horizontal length of each slope: 2 at 45 degrees, 4 at 26.565 degrees, where the tangent is
    // 0.5.
    const float run = rise / std::tan(degrees(angle));
    solid("Low", {-40, -1}, {120, 1});
    solid("Plateau", {-20, -1}, {20, rise + 1});
    slope("Down", 0, run, 0, angle, false);
    // Six units of flat ground separate the slopes. At 45 degrees the way down ends at x = 2, the
    // way up runs from 8 to 10, and the top goes on to 20.
    slope("Up", run + 6, 2 * run + 6, 0, angle, true);
    solid("Top", {2 * run + 6, -1}, {10, rise + 1});
    Player& p = spawn({-3, rise});
    start();
    p.MoveRight();
    int airborne = 0;
    // Ends 3 units onto the far top, or after 15 s if the character gets stuck.
    for (int i = 0; i < 900 && p.transform().position().x < 2 * run + 9; ++i) {
        frames(1);
        if (!p.isGrounded()) ++airborne;
    }
    // Rules out that the loop ran out of frames before the second crest, which would leave the
    // airborne count meaningless.
    EXPECT_GT(p.transform().position().x, 2 * run + 8);
    EXPECT_EQ(airborne, 0) << "no frame in the air, so no jump is lost and the landing does not replay";
    EXPECT_NEAR(footY(p), rise, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Player, CrestTest,
                         ::testing::Values(CrestCase{"Hill", 45}, CrestCase{"Ramp", 26.565f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace playertest
