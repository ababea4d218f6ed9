// Traps and hazards around a real character: kill zones, damage zones, flames, lasers, spears, the
// things that fall or give way, thrown stones and breakables.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/physics/CircleCollider.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/world/Bridge.hpp"
#include "game/world/ChasingStone.hpp"
#include "game/world/DestroyPlatform.hpp"
#include "game/world/FallingObj.hpp"
#include "game/world/FlameFire.hpp"
#include "game/world/GiveDamageToPlayer.hpp"
#include "game/world/GiveDamageToTarget.hpp"
#include "game/world/KillPlayerOnTouch.hpp"
#include "game/world/LaserObstacle.hpp"
#include "game/world/SmartDamageObject.hpp"
#include "game/world/SmartFallingStone.hpp"
#include "game/world/SmartRotationObject.hpp"
#include "game/world/SpearTrap.hpp"
#include "game/world/StandFallingSpikedObject.hpp"
#include "WorldFixture.hpp"

namespace worldtest {
namespace {

using game::GameState;
using game::Player;

// ---- kill zones ---------------------------------------------------------------------------------

struct KillCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold just
    // letters, digits or underscores.
    const char* name;
    bool god;
    // Makes a difference in the table where god is true: Through passes the zone, GetKill dies in
    // it.
    Player::GodObstacles obstacles;
    bool playing;
    bool killAnything;
    bool gameOver;
};

class KillZoneTest : public WorldFixture, public ::testing::WithParamInterface<KillCase> {};

// The flags are written after start() and before the zone exists, so the first contact already
// meets the state the case describes.
TEST_P(KillZoneTest, TheCharacterDiesUnlessGodModePassesOrItIsNotPlaying) {
    const KillCase& c = GetParam();
    Player& runner = spawn({0, 0});
    solid("Ground", {-10, -1}, {20, 1});
    start();
    runner.GodMode = c.god;
    runner.godObstacles = c.obstacles;
    runner.isPlaying = c.playing;
    area("Spikes", {0, 0.5f}, {1, 1}).AddComponent<game::KillPlayerOnTouch>()->killAnything = c.killAnything;
    frames(3);
    // Compared as a bool, so one line checks both outcomes: Dead where the case expects it, any
    // other state where it does not.
    EXPECT_EQ(game::GameManager::Instance->State() == GameState::Dead, c.gameOver);
    EXPECT_TRUE(runner.sceneObject().activeSelf()) << "the character is never just switched off";
}

// The last two rows show that killAnything does not outrank god mode: with Through the character
// still passes, and without god mode it is the usual game over.
INSTANTIATE_TEST_SUITE_P(
    KillPlayerOnTouch, KillZoneTest,
    ::testing::Values(KillCase{"Plain", false, Player::GodObstacles::Through, true, false, true},
                      KillCase{"GodThrough", true, Player::GodObstacles::Through, true, false, false},
                      KillCase{"GodGetKill", true, Player::GodObstacles::GetKill, true, false, true},
                      KillCase{"NotPlaying", false, Player::GodObstacles::Through, false, false, false},
                      KillCase{"KillAnythingStillGameOver", false, Player::GodObstacles::Through, true, true, true},
                      KillCase{"KillAnythingGodThrough", true, Player::GodObstacles::Through, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The prop is tried in two zones that differ in their flags. It outlives the one with killEnemies
// and goes in the one with killAnything, so its removal there comes from the flag and not from the
// prop's setup.
TEST_F(WorldFixture, AKillZoneRemovesEnemiesWithKillEnemiesAndAnythingWithKillAnything) {
    auto& zone = *area("Pit", {0, 0}, {4, 4}).AddComponent<game::KillPlayerOnTouch>();
    zone.killEnemies = true;
    Hits& enemy = target("Enemy", {-1, 0});
    SceneObject& prop = placed("Prop", {1, 0}, "Default");
    prop.AddComponent<engine::BoxCollider>()->setSize({1, 1});
    // Kinematic, so gravity does not pull the prop out of the zone before the check.
    prop.AddComponent<engine::Body>()->bodyType = engine::BodyType::Kinematic;
    frames(2);
    EXPECT_FALSE(enemy.sceneObject().activeSelf());
    EXPECT_TRUE(prop.activeSelf()) << "a plain prop is left alone";

    // Ten units away, so the two zones, each 4 wide, do not overlap and the prop is in one at a
    // time.
    auto& all = *area("Void", {10, 0}, {4, 4}).AddComponent<game::KillPlayerOnTouch>();
    all.killAnything = true;
    prop.transform().setPosition({10, 0, 0});
    frames(2);
    EXPECT_FALSE(prop.activeSelf());
}

// ---- damage zones -------------------------------------------------------------------------------

struct PushCase {
    const char* name;
    float side;       // the character's x relative to the zone
    float vy;         // its vertical speed at contact
    bool stompable;   // the zone may be stomped, the character above its head
    // Compared to within 1e-4, so the contact has to set the velocity outright: whatever the
    // character brought along in vy must not be mixed in.
    Vec2 push;        // the velocity it is given
    int hurt;         // health lost
};

class DamageZoneTest : public WorldFixture, public ::testing::WithParamInterface<PushCase> {};

// The character is frozen at its place and the zone is switched on around it, so side and vy are
// exactly those of the case at the moment of contact. Walking or falling into the zone would
// change both.
TEST_P(DamageZoneTest, PushesAwayHorizontallyAndAgainstTheFallOrBouncesAStomper) {
    const PushCase& c = GetParam();
    Player& runner = spawn({c.side, 5});
    runner.maxHealth = 100;
    start();
    runner.Health = 100;
    // The character's feet are at y = 5. A stompable zone has its centre half a unit below them
    // and any other zone half a unit above, which decides whether the contact counts as coming
    // from over its head.
    SceneObject& zone = area("Thorns", {0, c.stompable ? 4.5f : 5.5f}, {4, 2});
    zone.SetActive(false);
    auto* hurt = zone.AddComponent<game::GiveDamageToPlayer>();
    hurt->canBeKillOnHead = c.stompable;
    // Records the damage dealt to the zone's own object, which is how a stomp is told from a plain
    // contact.
    Hits& self = *zone.AddComponent<Hits>();
    runner.isFrozen = true;  // hold it in place: the contact does the rest
    frames(15);  // past the first rate pause
    runner.velocity = {0, c.vy, 0};
    zone.SetActive(true);
    frames(4);  // enter, then stay
    EXPECT_NEAR(runner.velocity.x, c.push.x, 1e-4f);
    EXPECT_NEAR(runner.velocity.y, c.push.y, 1e-4f);
    // The contact lasts four frames but costs one hit, so the frames after the first must not add
    // another. The 35 is the component's default damage, as the test sets none.
    EXPECT_EQ(100 - runner.Health, c.hurt);
    EXPECT_EQ(self.damage.size(), c.stompable ? 1u : 0u) << "a stomp hurts the zone itself";
}

// The sign of x follows the side: 0.5 gives 8 and -0.5 gives -8. The sign of y goes against a
// fall: a speed of -3 gives 5, while 0 and 3 both give -5. A stomp gives no sideways push, 6
// upward and no loss of health.
INSTANTIATE_TEST_SUITE_P(GiveDamageToPlayer, DamageZoneTest,
                         ::testing::Values(PushCase{"RightAtRestPushedDown", 0.5f, 0, false, {8, -5}, 35},
                                           PushCase{"LeftRisingPushedDown", -0.5f, 3, false, {-8, -5}, 35},
                                           PushCase{"FallingBouncedUp", 0.5f, -3, false, {8, 5}, 35},
                                           PushCase{"StompedFromAbove", 0.5f, -3, true, {0, 6}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The victim never leaves the zone, so a second hit can come just from switching the component off
// and on. That clears its memory of whom it has hurt.
TEST_F(WorldFixture, ADamageZoneWithoutRepeatHurtsOnceUntilEnabledAgain) {
    Hits& victim = target("Victim", {0, 0});
    auto* zone = area("Saw", {0, 0}, {2, 2}).AddComponent<game::GiveDamageToTarget>();
    zone->targetLayer = mask({"Enemies"});
    zone->repeatDamage = false;
    frames(30);
    EXPECT_EQ(victim.damage.size(), 1u);
    zone->setEnabled(false);
    zone->setEnabled(true);
    frames(30);
    EXPECT_EQ(victim.damage.size(), 2u);

    zone->repeatDamage = true;
    zone->damageRate = 0.1f;
    // Switched off and on again so the new repeat settings take effect from a fresh start.
    zone->setEnabled(false);
    zone->setEnabled(true);
    frames(60);
    // The list still holds the two earlier hits, so this asks for at least seven new ones in 60
    // frames. At one hit per 0.1 s about ten fit in, which leaves room for frame rounding.
    EXPECT_GE(victim.damage.size(), 9u) << "about ten a second while repeating";
}

// Health is set to 1000 so the hits cannot end the run before all the bursts are counted.
TEST_F(WorldFixture, AFlameHurtsOncePerBurst) {
    Player& runner = spawn({0, 0});
    runner.maxHealth = 1000;
    solid("Ground", {-10, -1}, {20, 1});
    start();
    runner.Health = 1000;
    // At 0.5 s the grace period is over before the next burst, one second later. A period longer
    // than that would swallow bursts and the total would come out short.
    runner.rateGetDmg = 0.5f;  // a grace period shorter than the time between bursts
    auto* flame = area("Flame", {0, 1}, {1, 2}).AddComponent<game::FlameFire>();
    flame->fireRate = 1;
    // Three seconds for three bursts, with ten frames to spare so the last is surely counted and a
    // fourth is still far off.
    frames(3 * 60 + 10);
    EXPECT_EQ(1000 - runner.Health, 3 * 50) << "three bursts, one hit each";
}

// ---- lasers -------------------------------------------------------------------------------------

class LaserTest : public WorldFixture {
protected:
    // Builds a laser whose last argument depends on the type: the end point of a Normal beam, or
    // the direction a bouncing beam leaves in. The fields are filled in after AddComponent, so
    // call this before the frame that is to draw the beam.
    game::LaserObstacle& laser(game::LaserObstacle::Type type, Vec2 from, Vec2 toOrUp) {
        SceneObject& o = object("Laser");
        SceneObject& start = object("Start", &o);
        start.transform().setPosition(from);
        auto* l = o.AddComponent<game::LaserObstacle>();
        l->type = type;
        l->startPoint = &start;
        if (type == game::LaserObstacle::Type::Normal) {
            SceneObject& end = object("End", &o);
            end.transform().setPosition(toOrUp);
            l->endPoint = &end;
        } else {
            // Turns the start point so that its up axis lies along toOrUp. For (1, 1) this is
            // atan2(-1, 1) = -45 degrees, which swings (0, 1) over to the upper right; for (0, 1)
            // it is no turn at all. The length of toOrUp does not matter.
            start.transform().setEulerAngles({0, 0, std::atan2(-toOrUp.x, toOrUp.y) * engine::kRad2Deg});
        }
        l->reflectLayer = mask({"Ground", "Player"});
        return *l;
    }
    // A reference to the renderer's own points, which change as the beam is redrawn. Read it again
    // after each frames() call.
    const std::vector<Vec3>& line(const game::LaserObstacle& l) { return l.lineRen->points; }
};

// The beam runs at y = 0.5, clear of the ground's top at 0, so the character at x = 5 is the one
// thing in its way. Half its width is 0.3, hence the end at 4.7.
TEST_F(LaserTest, AStraightBeamStopsAtWhatItHitsAndHurtsTheCharacterWithoutContactEffects) {
    Player& runner = spawn({5, 0});
    runner.maxHealth = 1000;
    solid("Ground", {-10, -1}, {20, 1});
    start();
    runner.Health = 1000;
    auto& l = laser(game::LaserObstacle::Type::Normal, {0, 0.5f}, {10, 0.5f});
    frames(1);
    ASSERT_EQ(line(l).size(), 2u);
    EXPECT_NEAR(line(l)[1].x, 5 - 0.3f, 1e-3f) << "stops at the character's side";
    EXPECT_LT(runner.Health, 1000);

    runner.transform().setPosition({5, 3, 0});
    // Frozen, or it would start to fall back toward the beam.
    runner.isFrozen = true;
    frames(1);
    EXPECT_NEAR(line(l)[1].x, 10, 1e-4f) << "nothing in the way: the full beam";
}

// There is nothing to hit in this scene, so the beam ends by its length alone, 30 by default, and
// has just a start and an end point.
TEST_F(LaserTest, ABouncingBeamThatHitsNothingIsOneSegmentOfItsLength) {
    auto& l = laser(game::LaserObstacle::Type::Reflect, {0, 0}, {0, 1});
    frames(1);
    ASSERT_EQ(line(l).size(), 2u);
    EXPECT_NEAR(line(l)[1].y, 30, 1e-3f);
    EXPECT_NEAR(line(l)[1].x, 0, 1e-3f);
}

// The inner faces of the walls are at x = -2 and x = 2. From the origin at 45 degrees the beam
// meets (2, 2), then (-2, 6), then (2, 10). That is about 14.1 units, well short of 30, so it is
// numberReflect that ends it and not the length.
TEST_F(LaserTest, ABouncingBeamDrawsAtMostNumberReflectSegments) {
    // A corridor between two walls: the beam zig-zags up, bouncing at every wall.
    solid("LeftWall", {-3, -5}, {1, 60});
    solid("RightWall", {2, -5}, {1, 60});
    auto& l = laser(game::LaserObstacle::Type::Reflect, {0, 0}, {1, 1});
    l.numberReflect = 3;
    frames(1);
    // Three segments share their inner ends, so they take four points.
    EXPECT_EQ(line(l).size(), 4u) << "three segments";
    float length = 0;
    for (size_t i = 1; i < line(l).size(); ++i) length += Vec3::distance(line(l)[i], line(l)[i - 1]);
    EXPECT_LE(length, 30.0f);
    EXPECT_NEAR(line(l)[1].x, 2, 1e-3f);
    EXPECT_NEAR(line(l)[2].x, -2, 1e-3f);
}

// ---- spears -------------------------------------------------------------------------------------

TEST_F(WorldFixture, SpearsThrustOneByOneAfterTheWarning) {
    // The runner starts 20 units away so the spears can be set up and measured before it is
    // noticed. Moving it to the trap later starts the clock.
    Player& runner = spawn({20, 0});
    solid("Ground", {-30, -1}, {60, 1});
    start();
    game::GameManager::Instance->playerLayer = mask({"Player"});
    // Made in the template scene, so it serves as the pattern for the spears in spearList and does
    // not stand in the level itself.
    SceneObject& spear = engine.createObject("Spear", nullptr, &engine.templateScene());
    auto* trap = object("Trap").AddComponent<game::SpearTrap>();
    trap->spearObj = &spear;
    trap->localWaypoints = {{0, 0}, {0, 2}};
    // The thrust is 2 units long and 1000 units a second covers about 16 in a frame. The height
    // can therefore be read as a plain down or up.
    trap->speed = 1000;  // each thrust ends in its first frame
    trap->arrangeToRight = true;
    frames(1);
    ASSERT_EQ(trap->spearList.size(), 5u);
    EXPECT_NEAR(trap->spearList[0]->transform().position().y, 0.5f, 1e-4f) << "the first stands higher";
    EXPECT_NEAR(trap->spearList[4]->transform().position().x, 1.2f, 1e-4f);

    runner.transform().setPosition({0, 0, 0});
    // -1 means not yet thrust. The first frame above the threshold is kept and later ones are
    // ignored, so a spear that goes down and up again does not change its time.
    std::vector<double> thrust(5, -1);
    const double found = engine.time.time;
    // 90 frames are 1.5 s. The last spear is due about 0.8 s after the first, so even with every
    // delay added up all five fit in.
    for (int f = 0; f < 90; ++f) {
        frames(1);
        // The first spear already rests at 0.5, so its threshold is 1; the others rest lower and
        // use 0.5. With one threshold of 0.5 the slightest lift of the first would count as a
        // thrust.
        for (size_t i = 0; i < 5; ++i)
            if (thrust[i] < 0 && trap->spearList[i]->transform().position().y > (i == 0 ? 1.0f : 0.5f))
                thrust[i] = engine.time.time - found;
    }
    const double expected[] = {0, 0.5, 0.6, 0.7, 0.8};
    // The detection looks every 0.1 s; each wait ends on the frame that reaches it (up to a frame late).
    EXPECT_LE(thrust[0], 0.1 + 1.0 / 60 + 1e-6);
    // The waits follow one another, so their lateness adds up: spear 1 may be one frame late and
    // spear 4 up to four. A fixed tolerance of one frame would fail for the later spears.
    for (size_t i = 1; i < 5; ++i)
        EXPECT_NEAR(thrust[i] - thrust[0], expected[i], static_cast<double>(i) / 60 + 1e-6) << "spear " << i;
}

// ---- falling spikes -----------------------------------------------------------------------------

class FallingSpikeTest : public WorldFixture {
protected:
    // A 2 x 0.5 spiked block whose top is at `top`, over ground at y = 0.
    game::StandFallingSpikedObject& spike(Vec2 centre) {
        // The block is placed by its centre and is 0.5 high, so its top lies 0.25 above the given
        // y: a centre of 2.75 puts it at 3. The tests rely on this to stand a runner exactly on
        // it.
        auto& s = platform<game::StandFallingSpikedObject>(centre);
        s.destroyFX = &engine.createObject("Dust", nullptr, &engine.templateScene());
        s.speed = 3;
        return s;
    }
};

struct SpikeCase {
    const char* name;
    Vec2 runner;  // feet
    bool shelf;   // a shelf above the spike to stand on
    bool works;
};

class SpikeTriggerTest : public FallingSpikeTest, public ::testing::WithParamInterface<SpikeCase> {};

// The block fills x from -1 to 1 and y from 2.5 to 3. PassingBelow stands at x = 2, beside its
// edge, so the block looks further to the side than its own width. Above stands on the shelf's top
// at 5.5, right over the block, and must not set it off.
TEST_P(SpikeTriggerTest, ItWorksWhenStoodOnOrPassedBelowNeverFromAbove) {
    const SpikeCase& c = GetParam();
    auto& s = spike({0, 2.75f});
    spawn(c.runner);
    solid("Ground", {-20, -1}, {40, 1});
    if (c.shelf) solid("Shelf", {-1, 5}, {2, 0.5f});
    start();
    frames(5);
    EXPECT_EQ(s.isWorked, c.works);
}

INSTANTIATE_TEST_SUITE_P(StandFallingSpikedObject, SpikeTriggerTest,
                         ::testing::Values(SpikeCase{"StandingOnIt", {0, 3}, false, true},
                                           SpikeCase{"PassingBelow", {2, 0}, false, true},
                                           SpikeCase{"Above", {0, 5.5f}, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FallingSpikeTest, ItFallsAfterItsDelayCarryingItsRiderAndBreaksOnTheGround) {
    auto& s = spike({0, 4.75f});
    s.detectPlayerDistanceY = 0;  // only standing on it sets it off
    Player& runner = spawn({0, 5});
    solid("Ground", {-20, -1}, {40, 1});
    start();
    frames(50);
    EXPECT_TRUE(s.isWorked);
    EXPECT_FALSE(s.isMoving) << "still shaking before its fallingDelay of 1 s";
    frames(15);
    ASSERT_TRUE(s.isMoving);
    frames(10);
    const float spikeTop = s.transform().position().y + 0.25f;
    EXPECT_LT(spikeTop, 4.5f);
    // The rider's feet are compared with the block's present top, so a rider left behind in the
    // air or sinking into the block fails even though both are going down.
    EXPECT_NEAR(footY(runner), spikeTop, 0.05f) << "carried down on top";
    EXPECT_TRUE(runner.isGrounded());
    // Another 1.5 s at speed 3 is 4.5 units, the whole way from the block's starting underside to
    // the ground.
    frames(90);
    EXPECT_TRUE(s.isBroken) << "broken on the ground";
    EXPECT_LT(s.transform().position().y, 1.5f);
}

// There is no character here, and the upper block is set off by calling Work() directly. The lower
// one must neither break nor be set off by the block that passes through it.
TEST_F(FallingSpikeTest, TwoTouchingSpikesDoNotBreakEachOther) {
    auto& upper = spike({0, 6});
    auto& lower = spike({0, 5.25f});
    solid("Ground", {-20, -1}, {40, 1});
    // One frame first, so both blocks have started up before Work() is called.
    frames(1);
    upper.Work();
    // 80 frames are 1.33 s, which is the delay of 1 s and then about one unit of fall. That brings
    // the upper block's underside from 5.75 to about 4.75, well into the lower block, whose top is
    // at 5.5.
    frames(80);
    EXPECT_FALSE(lower.isBroken);
    EXPECT_FALSE(lower.isWorked);
    frames(120);
    EXPECT_TRUE(upper.isBroken) << "it passed the other and broke on the ground";
}

// With no character about, nothing can set the block off again, so what is seen after Work() is
// its return alone.
TEST_F(FallingSpikeTest, WithAfterTimeOneAndOneItIsBackJustAsItWouldFall) {
    auto& s = spike({0, 4});
    s.respawnType = game::RespawnType::AfterTime;
    frames(1);
    s.Work();
    // 1.25 s is past the falling delay of 1 s, so a block that had not come back would be moving
    // by now. The position must equal oriPos exactly, with no leftover from shaking or falling.
    frames(75);
    EXPECT_FALSE(s.isMoving);
    EXPECT_FALSE(s.isWorked) << "back and waiting again";
    EXPECT_EQ(s.transform().position(), s.oriPos);
}

// ---- things that swing or give way -----------------------------------------------------------

TEST_F(WorldFixture, ASwingHitFromTheLeftSwingsRightAndOneOfNoAngleHangsStill) {
    auto* axe = object("Axe").AddComponent<game::SmartRotationObject>();
    axe->startAction = game::SmartRotationObject::StartRotate::HitToRotate;
    axe->speed = 90;  // half a swing (90 degrees of progress) in 0.5 s
    SceneObject& hitter = object("Hitter");
    hitter.transform().setPosition({-2, 0, 0});
    frames(1);
    axe->TakeDamage(1, {}, &hitter, {});
    frames(30);
    float z = axe->transform().eulerAngles().z;
    EXPECT_NEAR(z, 45, 0.5f) << "half a swing to +angle";

    // With an angle of 0 the result must be exactly 0; a division by the angle or a stray offset
    // would show here.
    auto* still = object("Still").AddComponent<game::SmartRotationObject>();
    still->angle = 0;
    frames(30);
    EXPECT_EQ(still->transform().eulerAngles().z, 0);
    auto* unhit = object("NoInstigator").AddComponent<game::SmartRotationObject>();
    unhit->startAction = game::SmartRotationObject::StartRotate::HitToRotate;
    unhit->startDirection = game::SmartRotationObject::StartDirection::Right;
    unhit->speed = 90;
    frames(1);
    unhit->TakeDamage(1, {}, nullptr, {});
    frames(30);
    EXPECT_NEAR(unhit->transform().eulerAngles().z, 45, 0.5f) << "toward startDirection";
}

// The plank's top is at 1.75 + 0.25 = 2, right under the runner's feet, so standing there sets it
// off. The ground's top is at -2, which leaves the plank room to drop.
TEST_F(WorldFixture, ABridgeDropsAfterItsDelayAndComesBackAfterAContinue) {
    Player& runner = spawn({0, 2});
    solid("Ground", {-20, -3}, {40, 1});
    SceneObject& plank = placed("Plank", {0, 1.75f}, "Platform");
    plank.AddComponent<engine::BoxCollider>()->setSize({1, 0.5f});
    plank.AddComponent<engine::Body>()->bodyType = engine::BodyType::Kinematic;
    auto* bridge = plank.AddComponent<game::Bridge>();
    start();
    frames(5);
    EXPECT_TRUE(bridge->isWorking);
    frames(40);
    EXPECT_LT(plank.transform().position().y, 1.7f) << "dropping under gravity";
    EXPECT_LT(footY(runner), 1.9f);
    // Checked with no frame in between, so the plank has to be back in place, idle and solid by
    // the time IOnRespawn() returns.
    bridge->IOnRespawn();
    EXPECT_EQ(plank.transform().position(), Vec3(0, 1.75f, 0));
    EXPECT_FALSE(bridge->isWorking);
    EXPECT_TRUE(plank.GetComponent<engine::BoxCollider>()->enabled());
}

TEST_F(WorldFixture, ACrumblingPlatformCracksBreaksAfterItsTimeAndFormsAgain) {
    Player& runner = spawn({0, 1});
    solid("Ground", {-20, -3}, {40, 1});
    SceneObject& ledge = placed("Ledge", {0, 0.75f}, "Platform");
    // Switched off until every field is set. The component then starts up with its pictures and
    // times in place, and not with the defaults.
    ledge.SetActive(false);
    ledge.AddComponent<engine::BoxCollider>()->setSize({2, 0.5f});
    auto* face = ledge.AddComponent<engine::SpriteRenderer>();
    face->sprite = engine::SpriteRef::load("Traps/crumble");
    auto* crumble = ledge.AddComponent<game::DestroyPlatform>();
    crumble->crackedImage = engine::SpriteRef::load("Traps/crumbleCracked");
    crumble->destroyFX = &engine.createObject("Dust", nullptr, &engine.templateScene());
    crumble->timeLive = 0.5f;
    crumble->goBackIn = 1;
    ledge.SetActive(true);
    start();
    frames(3);
    EXPECT_EQ(face->sprite, engine::SpriteRef::load("Traps/crumbleCracked")) << "cracked as it is stood on";
    // With the first 3 frames this is 0.55 s, just past the timeLive of 0.5 s.
    frames(30);
    EXPECT_FALSE(ledge.GetComponent<engine::BoxCollider>()->enabled()) << "broken after timeLive";
    EXPECT_FALSE(face->enabled());
    EXPECT_NE(engine.Find("Dust"), nullptr);
    frames(10);
    EXPECT_LT(footY(runner), 0.5f) << "the runner falls through";
    // 93 frames in all are 1.55 s, just past timeLive plus goBackIn, 0.5 + 1. By then the runner
    // has dropped below the ledge and cannot set it off again, so isWorking stays false.
    frames(50);
    EXPECT_TRUE(ledge.GetComponent<engine::BoxCollider>()->enabled()) << "formed again after goBackIn";
    EXPECT_EQ(face->sprite, engine::SpriteRef::load("Traps/crumble"));
    EXPECT_FALSE(crumble->isWorking);
}

TEST_F(WorldFixture, AFallingObjectIsPutBackAfterAContinueAndHeldByTheStopBroadcast) {
    // The ground lies far below, so the rock is in free fall throughout and a landing cannot be
    // taken for being held.
    solid("Ground", {-20, -30}, {40, 1});
    SceneObject& rock = placed("Rock", {3, 4}, "Default");
    rock.AddComponent<engine::BoxCollider>()->setSize({1, 1});
    auto* body = rock.AddComponent<engine::Body>();
    body->bodyType = engine::BodyType::Dynamic;
    auto* falling = rock.AddComponent<game::FallingObj>();
    // Tilted so the respawn has a rotation to undo: the angle must come back as 0, not 20.
    rock.transform().setEulerAngles({0, 0, 20});
    frames(20);
    ASSERT_LT(rock.transform().position().y, 3.5f) << "it falls";
    falling->IOnStopMovingOn();
    const float held = rock.transform().position().y;
    frames(10);
    EXPECT_FLOAT_EQ(rock.transform().position().y, held) << "held while the level is stopped";
    falling->IOnStopMovingOff();
    frames(10);
    EXPECT_LT(rock.transform().position().y, held) << "falling again";
    falling->IOnRespawn();
    EXPECT_EQ(rock.transform().position(), Vec3(3, 4, 0));
    EXPECT_NEAR(rock.transform().eulerAngles().z, 0, 1e-4f);
    // The speed of the fall has to go too, or the rock would carry on from its old place at the
    // pace it had reached.
    EXPECT_EQ(body->velocity(), Vec2());
}

TEST_F(WorldFixture, AFallingStoneShakesRollsOnItsFirstLandingOnlyAndThenIsAPlainBody) {
    sounds();
    solid("Ground", {-20, -1}, {40, 1});
    SceneObject& stone = placed("Stone", {0, 3}, "Enemies");
    // Off while it is being built, so the landing sound and the earthquake switch are set before
    // the behaviour starts up.
    stone.SetActive(false);
    stone.AddComponent<engine::CircleCollider>()->setRadius(0.5f);
    stone.AddComponent<engine::Body>()->bodyType = engine::BodyType::Dynamic;
    auto* smart = stone.AddComponent<game::SmartFallingStone>();
    smart->soundHitGround = tone("Thud");
    smart->playEarthQuakeOnHit = false;
    stone.SetActive(true);
    // The behaviour removes itself when the stone lands. The Ref turns empty at that moment, while
    // the plain pointer would be left dangling, so the loop watches the Ref. The stone's object
    // lives on and can still be read.
    engine::Ref<game::SmartFallingStone> handle = smart;
    for (int i = 0; i < 120 && handle; ++i) frames(1);
    EXPECT_FALSE(handle) << "its work done at the first landing, the behaviour is gone";
    EXPECT_EQ(played("Thud"), 1);
    const float x = stone.transform().position().x;
    frames(30);
    EXPECT_GT(stone.transform().position().x, x) << "rolling on to the right";
    EXPECT_EQ(played("Thud"), 1) << "no second landing sound";
}

// Both stones start at the origin with the same aim and speed and differ just in radar, so their
// different ends are the radar's doing.
TEST_F(WorldFixture, AChasingStoneAimsAtTheCharacterHomesWithRadarAndBurstsOnAnyHit) {
    Player& runner = spawn({6, 0});
    solid("Ground", {-20, -1}, {40, 1});
    start();
    struct Case {
        bool radar;
        Vec2 aimOffset;
    } cases[] = {{false, {0, 3}}, {true, {0, 3}}};
    std::vector<game::ChasingStone*> stones;
    for (const Case& c : cases) {
        SceneObject& o = object("Stone");
        o.transform().setPosition({0, 0, 0});
        auto* stone = o.AddComponent<game::ChasingStone>();
        // Equal limits leave no spread in the speed: 6 units a second, so 6 units in the 60 frames
        // played below.
        stone->speedMin = stone->speedMax = 6;
        // The offset is passed with y first, then x.
        stone->Init(c.aimOffset.y, c.aimOffset.x, c.radar);  // before its first frame: aims at the level's character
        stones.push_back(stone);
    }
    // The aim point is the runner at (6, 0) plus (0, 3). Its distance is the root of 45, about
    // 6.71, so the direction is 6 / 6.71 = 0.894 and 3 / 6.71 = 0.447. No frame has run yet, so
    // Init() itself must have set it.
    EXPECT_NEAR(stones[0]->direction.x, 0.894f, 1e-3f) << "toward (6, 3) from the origin";
    EXPECT_NEAR(stones[0]->direction.y, 0.447f, 1e-3f);
    frames(60);
    // 6 units along 0.447 are about 2.7 up, so a stone that had bent down toward the runner would
    // fall short of 2.
    EXPECT_GT(stones[0]->transform().position().y, 2) << "straight on past the character's head";
    EXPECT_FALSE(stones[1]->isChasingPlayer) << "the radar stone reached the character";
    EXPECT_NEAR(stones[1]->transform().position().x, 6, 0.5f);
    // The damage is 0 on purpose: being hit is enough and the amount plays no part. The stone is
    // switched off and not destroyed, so it can still be asked afterwards.
    stones[1]->TakeDamage(0, {}, nullptr, {});
    EXPECT_FALSE(stones[1]->sceneObject().activeSelf()) << "any hit bursts it";
    (void)runner;
}

// Health goes 30, still 30 after the refused hit of 100, then 10, and the last hit of 20 takes
// more than is left.
TEST_F(WorldFixture, ABreakableWearsDownOnlyWhileHittableAndBreaksOnce) {
    sounds();
    SceneObject& pot = object("Pot");
    pot.SetActive(false);
    auto* breakable = pot.AddComponent<game::SmartDamageObject>();
    breakable->health = 30;
    breakable->hurtSound = tone("Hurt");
    breakable->deadSound = tone("Dead");
    breakable->HurtEffect = &engine.createObject("Chip", nullptr, &engine.templateScene());
    pot.SetActive(true);
    // The last hit destroys the pot, and pot and breakable must not be used after it. The Ref
    // empties itself and so can be asked whether the object is gone.
    engine::Ref<SceneObject> handle = &pot;
    frames(1);
    breakable->canBeHit = false;
    breakable->TakeDamage(100, {}, nullptr, {});
    EXPECT_EQ(breakable->currentHealth, 30) << "not hittable: nothing happens";
    breakable->canBeHit = true;
    breakable->TakeDamage(20, {}, nullptr, {});
    EXPECT_EQ(breakable->currentHealth, 10);
    EXPECT_NE(engine.Find("Chip"), nullptr) << "the hurt effect";
    breakable->TakeDamage(20, {}, nullptr, {});
    EXPECT_FALSE(handle) << "broken and removed";
    // One each over three hits: the refused hit is silent, the second plays the hurt sound, and
    // the breaking hit plays the dead sound without a hurt sound on top.
    EXPECT_EQ(played("Hurt"), 1);
    EXPECT_EQ(played("Dead"), 1);
}

}  // namespace
}  // namespace worldtest
