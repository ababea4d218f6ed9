// The cannon's aim search and its shot rhythm, the falling rows and their bullets, and the turret
// with its pathed shots, in a level of real colliders.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/physics/Body.hpp"
#include "engine/physics/CircleCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/common/UltiHelper.hpp"
#include "game/enemies/EnemyWorld.hpp"
#include "game/enemies/FallingProjectileBullet.hpp"
#include "game/enemies/FallingProjectileBulletBullet.hpp"
#include "game/enemies/PathedProjectile.hpp"
#include "game/enemies/PathedProjectileSpawner.hpp"
#include "game/enemies/SmartProjectileAttack.hpp"
#include "game/player/ArrowProjectile.hpp"

namespace enemytest {
namespace {

using Shooting = game::SmartProjectileAttack::ShootingType;
using Targeting = game::SmartProjectileAttack::ShootingTarget;

// Marks an effect clone.
class Blast : public engine::Component {};

// Each test builds its own small level. Templates come from prototype() and live objects from
// placed(), begin() starts the level, and frames() moves time on in steps of 1/60 s, so frame
// counts below are also times.
class ShootersTest : public EnemyWorld {
public:
    // Blasts left by earlier cases stay in the level, so callers compare the count before and
    // after a step and do not rely on the total.
    int blasts() { return static_cast<int>(engine.FindObjectsOfType<Blast>().size()); }
    // The arrow reacts to Ground alone, so neither the cannon that fires it nor the character can
    // end it early.
    SceneObject& arrowTemplate() {
        SceneObject& t = prototype("Arrow", "Enemies");
        auto* box = t.AddComponent<engine::BoxCollider>();
        box->setSize({0.4f, 0.1f});
        box->isTrigger = true;
        t.AddComponent<engine::Body>();
        t.AddComponent<game::ArrowProjectile>()->LayerCollision = mask({"Ground"});
        return t;
    }
    // A cannon at `at` with its muzzle there, a barrel and a fixed target `targetOffset` away.
    game::SmartProjectileAttack& cannon(Vec2 at, Vec2 targetOffset, SceneObject* arrow) {
        // The muzzle and barrel are children of the cannon, while the target is a separate object
        // placed in world coordinates. All references are set before the caller runs a frame or
        // asks for a shot.
        SceneObject& o = placed("Cannon", at, "Enemies");
        SceneObject& muzzle = engine.createObject("FirePoint", &o);
        SceneObject& barrel = engine.createObject("Barrel", &o);
        SceneObject& goal = placed("Target", at + targetOffset, "Default");
        auto* c = o.AddComponent<game::SmartProjectileAttack>();
        c->firePoint = &muzzle;
        c->cannonBody = &barrel;
        c->fixedTarget = &goal;
        c->arrow = arrow;
        c->soundShoot = {combattest::tone("CannonShot")};
        return *c;
    }
    // This gives 0.002 s between two points of a simulated arc. closestTo() walks its arc in the
    // same steps, so search and check look at the flight equally finely.
    static constexpr float kSample = 0.1f * 0.02f;  // stepCheck x the fixed step
    static constexpr float kG = -9.81f;
};

// The arc of a launch passes within `tolerance` of the target.
float closestTo(game::SmartProjectileAttack::Launch l, Vec2 target) {
    // The launch starts at the origin, so the target must be given relative to the muzzle. The
    // loop samples 20000 x 0.002 = 40 s of flight under normal gravity and keeps the smallest
    // distance found.
    Vec2 v = game::UltiHelper::AngleToVector2(l.angle) * l.force;
    float best = 1e9f;
    for (int i = 0; i < 20000; ++i) {
        float t = i * 0.002f;
        best = std::min(best, Vec2::distance({v.x * t, v.y * t + 0.5f * -9.81f * t * t}, target));
    }
    return best;
}

// Calls SearchLaunch() directly on cannons that belong to no scene object, so only the arithmetic
// of the search is tested: no frames, arrows or colliders. The bands below are wide enough for the
// single step by which the search overshoots the best launch.
TEST_F(ShootersTest, TheAimSearchEndsOneStepPastTheBestLaunch) {
    struct Case {
        const char* name;
        Shooting type;
        Vec2 target;
        float force;  // FixedForce's speed
        // Inclusive bounds for the result. Where both ends are equal, the value is either an input
        // the search must leave alone, such as the 45 degrees of FixedAngle or the speed of
        // FixedForce, or one exact step.
        float angleLo, angleHi, forceLo, forceHi;
    } cases[] = {
        // At 45 degrees a level target 10 units away needs sqrt(9.81 x 10) = 9.9 units/s.
        {"fixed angle, right", Shooting::FixedAngle, {10, 0}, 0, 45, 45, 9.9f, 11},
        // The angle is used unchanged: a target on the left gets the first step past speed 1.
        {"fixed angle, left", Shooting::FixedAngle, {-10, 0}, 0, 45, 45, 1.5f, 1.5f},
        // The lower of the two arcs: sin(2a) = 9.81 x 10 / 400, a = 7.1 degrees.
        {"fixed force, right", Shooting::FixedForce, {10, 0}, 20, 7, 9.5f, 20, 20},
        {"fixed force, left", Shooting::FixedForce, {-10, 0}, 20, 170.5f, 173, 20, 20},
        // Out of reach (10 units/s carries 10.2 units): the longest arc, near 45 degrees.
        {"fixed force, out of reach", Shooting::FixedForce, {30, 0}, 10, 44, 47, 10, 10},
        // Straight above: the straight line hits it; the search stops one degree off.
        {"fixed force, above", Shooting::FixedForce, {0, 5}, 20, 88.5f, 89.5f, 20, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::SmartProjectileAttack s;
        s.shootingType = c.type;
        s.force = c.force;
        // The side is set by hand, because this direct call does not go through Shoot().
        s.isTargetRight = c.target.x > 0;
        auto launch = s.SearchLaunch({0, 0}, c.target, kG, kSample);
        EXPECT_GE(launch.angle, c.angleLo);
        EXPECT_LE(launch.angle, c.angleHi);
        EXPECT_GE(launch.force, c.forceLo);
        EXPECT_LE(launch.force, c.forceHi);
        // The case name decides whether this check runs, so renaming a case can switch it off.
        // Only the two "right" cases qualify: a launch out of reach, or one at 45 degrees towards
        // a target on the left, cannot pass near its target. For scale, 8 degrees at 20 units/s is
        // only about 0.15 units too high at x = 10.
        if (std::string(c.name).find("right") != std::string::npos) {
            EXPECT_LT(closestTo(launch, c.target), 1.5f) << "one step past the best arc still passes near";
        }
    }
    // FixedAngle restarts from speed 1 every shot; the speed found stays in `force` between shots.
    game::SmartProjectileAttack s;
    // At 45 degrees, 20 units need about sqrt(9.81 x 20) = 14 units/s and 10 units about 9.9. If
    // the second search went on from the 14 left in `force`, it could not return less than the
    // first, which is what the comparison below would catch.
    auto far = s.SearchLaunch({0, 0}, {20, 0}, kG, kSample);
    EXPECT_FLOAT_EQ(s.force, far.force);
    auto near = s.SearchLaunch({0, 0}, {10, 0}, kG, kSample);
    EXPECT_LT(near.force, far.force);
    // A cannon that has never searched must find the same speed for the same target, so the
    // earlier search leaves no trace in the result.
    game::SmartProjectileAttack fresh;
    EXPECT_FLOAT_EQ(fresh.SearchLaunch({0, 0}, {10, 0}, kG, kSample).force, near.force);
}

// Follows one cannon through its whole cycle: accepted, aiming, fired, reloading, free again. The
// steps depend on each other, as every phase starts from the state the one before it left.
TEST_F(ShootersTest, ACannonAimsFiresAndReloadsInItsRhythm) {
    SceneObject& arrowT = arrowTemplate();
    // The cannon is created after the level has begun, and the single frame further down lets it
    // start up before the first shot is requested.
    begin();
    auto& c = cannon({0, 3}, {8, -3}, &arrowT);
    c.shootRate = 1;
    frames(1);
    // Acceptance only begins the aim and no arrow exists yet. The busy check must follow at once,
    // in the same frame, to fall inside the aiming phase.
    ASSERT_TRUE(c.Shoot(nullptr));
    EXPECT_FALSE(c.Shoot(nullptr)) << "busy while aiming";
    EXPECT_FALSE(c.isTargetRight == false) << "the fixed target is on the right";
    frames(1);
    EXPECT_TRUE(engine.FindObjectsOfType<game::ArrowProjectile>().empty()) << "one frame to aim";
    frames(1);
    ASSERT_EQ(engine.FindObjectsOfType<game::ArrowProjectile>().size(), 1u) << "fired on the next";
    EXPECT_EQ(playsOf("CannonShot"), 1);
    // The barrel is compared with the launch actually used, not with a fixed angle, so this holds
    // whatever arc the search picks.
    EXPECT_NEAR(c.cannonBody->transform().eulerAngles().z, c.lastLaunch().angle, 0.01f) << "the barrel turned";
    // Taken in the frame the arrow appeared, since the pause is measured from the shot and not
    // from the request that led to it.
    const double fired = engine.time.timeSinceLevelLoad;
    // Minus one stands for "not accepted yet". It ends the loop at the first success and lets the
    // assertion below tell a real time from 200 frames of refusals.
    double accepted = -1;
    // Shoot() is asked once a frame, so the measured pause can be late by a frame; the tolerance
    // is two. A wait of 1.2 s is about 72 frames, well inside the limit of 200. The successful
    // call also starts a new shot, which the part below interrupts.
    for (int i = 0; i < 200 && accepted < 0; ++i) {
        frames(1);
        if (c.Shoot(nullptr)) accepted = engine.time.timeSinceLevelLoad;
    }
    ASSERT_GT(accepted, 0);
    EXPECT_NEAR(accepted - fired, 1.2, 2.0 / 60) << "next shot after shootRate + 0.2 s";

    // A deactivation cuts the aim: the cannon is free again when it comes back.
    frames(2);
    // Switching the object off and on in the middle of the cycle must not leave the cannon marked
    // as busy. The 200 frames that follow are over 3 s, far more than a full reload.
    c.sceneObject().SetActive(false);
    c.sceneObject().SetActive(true);
    frames(200);
    EXPECT_TRUE(c.Shoot(nullptr)) << "never silenced for good";
}

// Each case breaks one condition of aiming and leaves the others in order. Without the refusal, a
// search with no downward pull or no time step would have no usable arc to work with.
TEST_F(ShootersTest, ACannonThatCannotAimRefusesOnceAndStaysFree) {
    SceneObject& arrowT = arrowTemplate();
    begin();
    struct Case {
        const char* name;
        float gravityScale, stepCheck;
        bool target;
    } cases[] = {{"gravity scale 0", 0, 0.1f, true},
                 {"gravity scale upward", -1, 0.1f, true},
                 {"step 0", 1, 0, true},
                 {"no fixed target and none given", 1, 0.1f, false}};
    float x = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Moves 5 units along for every case, so each cannon is a fresh one with its own target
        // and has reported nothing yet.
        auto& c = cannon({x += 5, 3}, {5, -3}, &arrowT);
        c.gravityScale = k.gravityScale;
        c.stepCheck = k.stepCheck;
        // The helper always sets a fixed target, so the case without one has to take it away
        // again.
        if (!k.target) c.fixedTarget = nullptr;
        // A new capture for each case, so the count below covers exactly these two calls: the
        // first refusal is logged and the second is silent.
        engine::LogCapture log;
        EXPECT_FALSE(c.Shoot(nullptr));
        EXPECT_FALSE(c.Shoot(nullptr));
        // A refusal must not use up the cannon. If it were marked busy here, it would stay so,
        // because no shot follows that could free it.
        EXPECT_TRUE(c.isAvailable);
        EXPECT_EQ(log.count(engine::LogLevel::Error, "cannot aim"), 1);
    }
    // A detected target serves where no fixed target is set.
    auto& c = cannon({40, 3}, {5, -3}, &arrowT);
    c.fixedTarget = nullptr;
    c.shootingTarget = Targeting::DetectedTarget;
    EXPECT_TRUE(c.Shoot(&player->sceneObject()));
    EXPECT_FALSE(c.isTargetRight);
}

// The expected positions follow from the row's centre: with 4 bullets 1.5 apart the first is at 10
// - 1.5 x 3 / 2 = 7.75, and a single bullet is exactly at 10.
TEST_F(ShootersTest, ARowIsCentredWhereItStandsAndFallsAfterItsDelay) {
    SceneObject& bulletT = prototype("Bullet", "Enemies");
    bulletT.AddComponent<game::FallingProjectileBulletBullet>();
    begin();
    struct Case {
        int number;
        std::vector<float> xs;
    } cases[] = {{4, {7.75f, 9.25f, 10.75f, 12.25f}}, {1, {10}}};
    float y = 10;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.number);
        // Raises y to 15 and then 20, so the rows do not meet. From here on y is the height of
        // this row, which the checks below use.
        SceneObject& o = placed("Row", {10, y += 5}, "Default");
        auto* row = o.AddComponent<game::FallingProjectileBullet>();
        row->bullet = &bulletT;
        // Four bullets or one, a delay of 0.5 s, a falling speed of 6 and a spacing of 1.5.
        row->Init(k.number, 0.5f, 6, 1.5f);
        frames(1);
        ASSERT_EQ(row->bullets.size(), k.xs.size());
        for (size_t i = 0; i < k.xs.size(); ++i) EXPECT_NEAR(row->bullets[i]->transform().position().x, k.xs[i], 1e-4f);
        // With the frame above this makes 21 frames, or 0.35 s, still short of the delay. The next
        // 20 end near 0.68 s, which leaves about 0.18 s of falling, or roughly 1.1 units, and so
        // clears the 0.5 asked for.
        frames(20);
        EXPECT_NEAR(row->bullets[0]->transform().position().y, y, 1e-4f) << "hanging until the delay";
        frames(20);
        EXPECT_LT(row->bullets[0]->transform().position().y, y - 0.5f) << "falling";
        EXPECT_TRUE(row->bullets[0]->allowMoving);
    }
}

// Drops a bullet on one obstacle per case and reads the outcome from three signs: the bullet is
// switched off, one blast appears, and a receiver is hit once.
TEST_F(ShootersTest, ABulletExplodesOnItsTargetLayersOnly) {
    SceneObject& blastT = prototype("Blast");
    blastT.AddComponent<Blast>();
    SceneObject& bulletT = prototype("Bullet", "Enemies");
    auto* box = bulletT.AddComponent<engine::BoxCollider>();
    box->setSize({0.3f, 0.3f});
    box->isTrigger = true;
    // Kinematic, so gravity has no part in the fall and the bullet moves only as its own script
    // says.
    bulletT.AddComponent<engine::Body>()->bodyType = engine::BodyType::Kinematic;
    auto* b = bulletT.AddComponent<game::FallingProjectileBulletBullet>();
    // Enemies is included on purpose. A sibling bullet is on that layer, so only the shared row
    // can be the reason it is spared.
    b->targetLayer = mask({"Ground", "Player", "Enemies"});
    b->ExplosionFX = &blastT;
    b->damageToGive = 7;
    begin();
    struct Case {
        const char* name;
        const char* layer;
        bool receiver, released, sibling, explodes;
    } cases[] = {
        {"ground on its layers", "Ground", false, true, false, true},
        {"a receiver on its layers", "Player", true, true, false, true},
        {"off its layers", "Default", true, true, false, false},
        {"a bullet of its own row", "Enemies", false, true, true, false},
        {"still hanging", "Ground", false, false, false, false},
    };
    float x = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        x += 5;
        // Stands for the row that owns the bullets. Passing the same object to two of them is what
        // makes them siblings.
        SceneObject& row = placed("Row", {x, 20}, "Default");
        SceneObject& bullet = engine.Instantiate(bulletT, Vec3{x, 10, 0});
        auto* shot = bullet.GetComponent<game::FallingProjectileBulletBullet>();
        SceneObject& thing = placed("Thing", {x, 9.2f}, k.layer);
        thing.AddComponent<engine::BoxCollider>()->setSize({1, 0.4f});
        combattest::Dummy* dummy = k.receiver ? thing.AddComponent<combattest::Dummy>() : nullptr;
        if (k.sibling) {
            thing.AddComponent<engine::Body>()->bodyType = engine::BodyType::Kinematic;
            // The sibling is released at speed 0, so it counts as active but stays in place as the
            // obstacle.
            thing.AddComponent<game::FallingProjectileBulletBullet>()->Action({0, -1}, 0, &row);
        }
        frames(1);
        if (k.released) shot->Action({0, -1}, 6, &row);
        // The object may be switched off or removed during the frames, so it is followed through a
        // Ref and not through the plain reference.
        Ref<SceneObject> alive = &bullet;
        const int before = blasts();
        // The bullet's lower edge starts at 9.85 and the obstacle's top is at 9.4, so at speed 6
        // they touch after about 5 frames. In 15 frames it falls 1.5 units, right through the
        // obstacle, so a released bullet that survives did meet it.
        frames(15);
        EXPECT_EQ(!alive->activeSelf(), k.explodes);
        EXPECT_EQ(blasts() - before, k.explodes ? 1 : 0);
        if (dummy && k.explodes) {
            ASSERT_EQ(dummy->hits.size(), 1u);
            EXPECT_EQ(dummy->hits[0].damage, 7);
            EXPECT_EQ(dummy->hits[0].instigator.get(), &player->sceneObject()) << "in the character's name";
        }
        // An exploded bullet is only switched off, and a spared one would go on falling, so both
        // are removed before the next case.
        if (alive) engine.Destroy(&bullet);
    }
    // Shot: a hanging bullet ignores it, a falling one ends once.
    SceneObject& row = placed("Row", {50, 20}, "Default");
    auto* shot = engine.Instantiate(bulletT, Vec3{50, 10, 0}).GetComponent<game::FallingProjectileBulletBullet>();
    Ref<SceneObject> alive = &shot->sceneObject();
    // Action() has not been called yet, so this damage must have no effect. The same call ends the
    // bullet once it has been released.
    shot->TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    EXPECT_TRUE(alive->activeSelf());
    shot->Action({0, -1}, 1, &row);
    const int before = blasts();
    shot->TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    // The second hit comes in the same frame, when the bullet is already finished, and must not
    // create another blast.
    shot->TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    EXPECT_FALSE(alive->activeSelf());
    EXPECT_EQ(blasts() - before, 1);
}

TEST_F(ShootersTest, ATurretSendsShotsThatArriveOrPayWhenTheCharacterShootsThemDown) {
    SceneObject& shotT = prototype("Shot", "Enemies");
    shotT.AddComponent<engine::CircleCollider>()->setRadius(0.2f);
    shotT.AddComponent<engine::Body>()->bodyType = engine::BodyType::Kinematic;
    auto* pathed = shotT.AddComponent<game::PathedProjectile>();
    // Set on the template, so every copy starts out killable and worth 50 points; the cases
    // further down change only their own copy.
    pathed->canBeKill = true;
    pathed->pointToGivePlayer = 50;
    pathed->soundDestroy = combattest::tone("ShotDown");
    SceneObject& dartT = prototype("Dart", "Projectile");
    auto* dartBox = dartT.AddComponent<engine::BoxCollider>();
    dartBox->setSize({0.3f, 0.1f});
    dartBox->isTrigger = true;
    dartT.AddComponent<game::SimpleProjectile>()->LayerCollision = mask({"Enemies"});
    begin();
    // A precondition for the points checked below: the test stops here if the level is not being
    // played.
    ASSERT_EQ(game::GameManager::Instance->State(), game::GameState::Playing);

    SceneObject& goal = placed("Goal", {10, 5}, "Default");
    SceneObject& turret = placed("Turret", {0, 5}, "Default");
    auto* spawner = turret.AddComponent<game::PathedProjectileSpawner>();
    spawner->Projectile = &shotT;
    spawner->Destination = &goal;
    spawner->speed = 5;
    spawner->fireRate = 1;
    frames(1);
    const double started = engine.time.timeSinceLevelLoad;
    // Limits the wait to 200 frames, so a turret that never fires makes the test fail and not
    // hang.
    int n = 0;
    while (engine.FindObjectsOfType<game::PathedProjectile>().empty() && ++n < 200) frames(1);
    EXPECT_NEAR(engine.time.timeSinceLevelLoad - started, 1.0, 1.5 / 60) << "the first shot after fireRate";
    auto* first = engine.FindObjectsOfType<game::PathedProjectile>().at(0);
    Ref<SceneObject> firstRef = &first->sceneObject();
    // Switched off so that later shots do not join the one being followed. Its flight takes 10 / 5
    // = 2 s, or 120 frames, and the 150 below leave a margin.
    spawner->setEnabled(false);
    frames(150);
    // Arrival hides the shot without removing the object, so the reference must still be valid
    // before its state is read.
    ASSERT_TRUE(firstRef);
    EXPECT_FALSE(firstRef->activeSelf()) << "arrived 10 units away at 5 units/s and vanished";

    // Shot down: points only when the character's own projectile brings it down, and only once.
    struct Case {
        const char* name;
        bool byPlayer, canBeKill;
        int points;
    } cases[] = {{"the character's dart", true, true, 50}, {"someone else's dart", false, true, 0},
                 {"cannot be killed", true, false, 0}};
    float y = 10;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Gives each case its own height, 13, 16 and 19, so a dart meets only the shot of its own
        // case.
        y += 3;
        SceneObject& stay = placed("Far", {60, y}, "Default");  // at speed 0 it hangs where it is
        auto* s = engine.Instantiate(shotT, Vec3{30, y, 0}).GetComponent<game::PathedProjectile>();
        s->Initalize(&stay, 0);
        s->canBeKill = k.canBeKill;
        Ref<SceneObject> alive = &s->sceneObject();
        // The dart starts 1.5 units to the left. Less the shot's radius and half the dart's
        // length, it has 1.15 units to cover within the 20 frames below.
        SceneObject& dart = engine.Instantiate(dartT, Vec3{28.5f, y, 0});
        SceneObject& stranger = placed("Stranger", {0, 30}, "Default");
        // The owner given here is the one thing that differs between the first two cases, and it
        // alone decides whether points are paid.
        dart.GetComponent<game::SimpleProjectile>()->Initialize(k.byPlayer ? &player->sceneObject() : &stranger,
                                                                {1, 0}, {0, 0}, false, false, 1, 10);
        // Points add up over the cases, so only the difference is checked.
        const int before = game::GameManager::Instance->Point();
        frames(20);
        EXPECT_EQ(!alive->activeSelf(), k.canBeKill);
        EXPECT_EQ(game::GameManager::Instance->Point() - before, k.points);
        if (alive->activeSelf()) {
            // Damage applied directly must fail as well, which shows that the protection does not
            // depend on how the dart touches the shot.
            s->TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
            EXPECT_TRUE(alive->activeSelf());
        }
    }
    auto* twice = engine.Instantiate(shotT, Vec3{40, 5, 0}).GetComponent<game::PathedProjectile>();
    twice->Initalize(&goal, 0);
    Ref<SceneObject> twiceRef = &twice->sceneObject();
    // The shots brought down above have already played this sound, so the count starts from here.
    const int sounds = playsOf("ShotDown");
    twice->TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    twice->TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    EXPECT_FALSE(twiceRef->activeSelf());
    EXPECT_EQ(playsOf("ShotDown") - sounds, 1) << "a blast reaching it twice ends it once";
}

}  // namespace
}  // namespace enemytest
