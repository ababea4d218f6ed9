// Darts, arrows, grenades and emitters in small scenes of real colliders.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.hpp"
#include "engine/physics/Body.hpp"
#include "game/player/CombatWorld.hpp"
#include "game/player/Grenade.hpp"
#include "game/player/SpreadBullet.hpp"
#include "game/player/TornadoBullet.hpp"

namespace combattest {
namespace {

// Fires pooled projectiles, grenades and emitters at real colliders, steps whole frames of 1/60 s
// and then reads flags, damage totals and sound counts. The two shared templates differ in reach:
// dartT collides with Ground and Enemies, shotT with Ground and Player. Their pools are filled and
// one frame is run before a test body begins, so a test can fire at once. A test that needs
// another ring size or an end-of-life blast builds its own template and must preload it before
// firing. Pools are looked up by the template's instance id, which is how the emitter test finds
// what was thrown.
class ProjectileTest : public CombatWorld {
public:
    ProjectileTest()
        : dartT(dartTemplate("Dart", mask({"Ground", "Enemies"}))),
          shotT(dartTemplate("Shot", mask({"Ground", "Player"}), "Enemies")),
          thrower(object("Thrower")),
          shooter(object("Shooter")) {
        // Six per template leaves room for the largest burst here, the four shots of the spread
        // emitter. A full ring hands out a projectile that is still flying, which would spoil a
        // count of active ones.
        preload(dartT, 6);
        preload(shotT, 6);
        frames(1);
    }
    // An enemy shot standing still at `at`.
    game::SimpleProjectile& parkedShot(Vec2 at, SceneObject* owner) {
        auto& shot = fire(shotT, at, {-1, 0}, owner);
        // Speed is cleared after firing because a speed of 0 given to Initialize restores an
        // earlier speed instead of stopping the projectile.
        shot.Speed = 0;
        return shot;
    }
    SceneObject& dartT;
    SceneObject& shotT;
    SceneObject& thrower;
    SceneObject& shooter;
};

TEST_F(ProjectileTest, TheSweepSortsWhatTheDartCrossedNearestFirst) {
    // Each case has its own lane; the dart leaves x = 0 at 90 units/s, 1.5 units a frame.
    struct Case {
        const char* what;
        // Gets the fixture as an argument and fills in what the checks need: dummies in the order
        // of `damage`, and `other` when a shot is parked in the lane.
        std::function<void(ProjectileTest&, float y, std::vector<Dummy*>&, SceneObject*& other)> build;
        bool ends;
        int hitEnemy, hitNothing;
        std::vector<int> damage;  // per dummy
    };
    // The targets sit between 0.5 and 1.3, inside the first step from x = 0 to x = 1.5, so no
    // frame position touches them and only a sweep can find them. With enemies at 0.6 and 1.3, the
    // one at 0.6 takes the 10 damage and ends the dart, leaving the other at 0.
    const std::vector<Case> cases = {
        {"a 0.2 wall between two frame positions",
         [](ProjectileTest& t, float y, auto&, auto&) { t.wall({0.8f, y}, {0.2f, 2}); }, true, 0, 1, {}},
        {"an enemy, then a wall in the same frame: one damage, both sounds",
         [](ProjectileTest& t, float y, auto& d, auto&) {
             d.push_back(&t.dummy("Enemy", {0.5f, y}, {0.2f, 1}));
             t.wall({1.1f, y}, {0.2f, 2});
         },
         true, 1, 1, {10}},
        {"the nearer of two enemies",
         [](ProjectileTest& t, float y, auto& d, auto&) {
             d.push_back(&t.dummy("Near", {0.6f, y}, {0.2f, 1}));
             d.push_back(&t.dummy("Far", {1.3f, y}, {0.2f, 1}));
         },
         true, 1, 0, {10, 0}},
        {"a dart of the same thrower", [](ProjectileTest& t, float y, auto&, auto& other) {
             other = &t.parkedShot({0.8f, y}, &t.thrower).sceneObject();
         },
         false, 0, 0, {}},
        {"a dart of another shooter",
         [](ProjectileTest& t, float y, auto&, auto& other) { other = &t.parkedShot({0.8f, y}, &t.shooter).sceneObject(); },
         true, 0, 1, {}},
    };
    float y = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Walls and dummies of earlier cases stay in the scene; lanes 10 units apart keep them out
        // of this dart's path.
        y += 10;
        std::vector<Dummy*> dummies;
        SceneObject* other = nullptr;
        c.build(*this, y, dummies, other);
        // Play counts add up over the whole test, so they are noted just before firing and only
        // the difference is compared.
        int enemySounds = playsOf("HitEnemy"), nothingSounds = playsOf("HitNothing");
        auto& dart = fire(dartT, {0, y}, {1, 0}, &thrower, 90);
        frames(2);
        EXPECT_EQ(dart.isDestroy, c.ends);
        EXPECT_EQ(dart.sceneObject().activeSelf(), !c.ends);
        EXPECT_EQ(playsOf("HitEnemy") - enemySounds, c.hitEnemy);
        EXPECT_EQ(playsOf("HitNothing") - nothingSounds, c.hitNothing);
        for (size_t i = 0; i < c.damage.size(); ++i) EXPECT_EQ(dummies[i]->total(), c.damage[i]) << "dummy " << i;
        if (other) {
            EXPECT_FALSE(other->GetComponent<game::SimpleProjectile>()->isDestroy) << "darts never hurt darts";
        }
        // The dart that passes its own thrower's shot is still flying here; switching it off keeps
        // it out of the next case.
        dart.sceneObject().SetActive(false);
    }
}

TEST_F(ProjectileTest, InitializeKeepsOrRestoresSpeedAndDamageAndArmsTheRadarLate) {
    auto& dart = fire(dartT, {0, 0}, {1, 0}, &thrower, 7, 25);
    EXPECT_EQ(dart.Damage, 25);
    EXPECT_FLOAT_EQ(dart.Speed, 7);
    // Initializing a dart that is already in use: the first call replaced its speed of 10 with 7,
    // so speed 0 brings back 10, while damage -1 leaves the 25 of that first call.
    dart.Initialize(&thrower, {1, 0}, {0, 0}, false, true, -1, 0);
    EXPECT_EQ(dart.Damage, 25) << "damage -1 keeps the current damage";
    EXPECT_FLOAT_EQ(dart.Speed, 10) << "speed 0 restores the speed replaced earlier";
    EXPECT_EQ(dart.Owner().get(), &thrower);
    // The radar is armed after about 0.3 s, or 18 frames. Checking at 17 and at 19 frames brackets
    // that moment without depending on how the time sums round.
    frames(17);  // 0.283 s
    EXPECT_FALSE(dart.isUseRadar);
    frames(2);  // 0.317 s
    EXPECT_TRUE(dart.isUseRadar);
}

TEST_F(ProjectileTest, ADartEndsAfterItsLifeOrWhenItsTargetIsGone) {
    // At 1 unit/s in an empty lane at y = 50 the dart travels about 2 units and meets nothing, so
    // only its life can end it: still on after 119 frames (1.983 s), off after 121 (2.017 s).
    auto& plain = fire(dartT, {0, 50}, {1, 0}, &thrower, 1);
    frames(119);
    EXPECT_TRUE(plain.sceneObject().activeSelf());
    frames(2);
    EXPECT_FALSE(plain.sceneObject().activeSelf()) << "2 s of life";

    Dummy& prey = dummy("Prey", {3, 0});
    auto& homing = fire(dartT, {0, 0}, {1, 0}, &thrower, 2);
    // Set by hand to skip the arming delay, so the prey is found within two frames.
    homing.isUseRadar = true;
    frames(2);
    ASSERT_TRUE(homing.isDetect);
    EXPECT_EQ(homing.target.get(), &prey.sceneObject());
    // Only a few frames of the 2 s life have passed, so the dart going out on the next frame can
    // only come from losing its target.
    engine.Destroy(&prey.sceneObject());
    frames(1);
    EXPECT_FALSE(homing.sceneObject().activeSelf()) << "a lost target ends the dart";
}

TEST_F(ProjectileTest, AFreshLifeFromThePoolSweepsFromWhereTheDartIsPlaced) {
    pool->objectsToPreloadTimes.clear();
    SceneObject& ringT = dartTemplate("Ring", mask({"Ground", "Enemies"}));
    preload(ringT, 1);
    // Stands between the old place near x = 0 and the new one at x = 10; a sweep that began at the
    // previous life's last position would hit it.
    Dummy& between = dummy("Between", {5, 0});
    auto& first = fire(ringT, {0, 0}, {1, 0}, &thrower, 1);
    frames(1);
    // Deflecting changes the reach and turns the speed around, so the next life has two changes to
    // undo.
    first.Deflect(mask({"Player"}));
    // The ring of one hands the same dart out again while it still flies: it jumps to x = 10.
    auto& second = fire(ringT, {10, 0}, {1, 0}, &thrower, 1);
    ASSERT_EQ(&first, &second);
    frames(1);
    EXPECT_TRUE(between.hits.empty()) << "no sweep across the jump";
    EXPECT_EQ(second.LayerCollision, mask({"Ground", "Enemies"})) << "the template's reach again";
    EXPECT_GT(second.Speed, 0);
    // One frame into a fresh life leaves 2 - 0.0167 = 1.9833 s. A counter carried over from the
    // first life would show about 1.9667.
    EXPECT_NEAR(second.timeLiveCounter, 2 - 1.0f / 60, 1e-4);
}

TEST_F(ProjectileTest, AGrenadeLightsItsFuseOnlyNearGroundAndExplodesOnce) {
    SceneObject& ground = wall({0, -0.5f}, {40, 1});
    wall({3, 3}, {0.2f, 4}, "Default");  // a crate side: not ground
    Dummy& near = dummy("Near", {0.8f, 0.5f});
    SceneObject& bomb = placed("Bomb", {0, 3}, "Projectile");
    bomb.AddComponent<engine::CircleCollider>()->setRadius(0.15f);
    auto* body = bomb.AddComponent<engine::Body>();
    auto* grenade = bomb.AddComponent<game::Grenade>();
    grenade->collisionLayer = mask({"Enemies"});
    grenade->makeDamage = 40;
    grenade->radius = 1.5f;
    grenade->delayBlowOnGrounded = 0.5f;
    frames(1);
    // At 12 units/s the crate side, nearly 3 units away, is reached in about 14 frames, within the
    // 20 of the loop. The loop stops early if the fuse lights, so a wrong start cannot be missed.
    body->setVelocity({12, 0});  // into the wall in the air
    for (int i = 0; i < 20 && !grenade->isBlowingUp; ++i) frames(1);
    EXPECT_FALSE(grenade->isBlowingUp) << "a bounce off a wall in the air lights nothing";
    // A Ref becomes null when its object is destroyed, which lets the later check tell a bomb that
    // was switched off from one that is gone.
    Ref<SceneObject> bombRef = &bomb;
    for (int i = 0; i < 120 && !grenade->isBlowingUp; ++i) frames(1);
    ASSERT_TRUE(grenade->isBlowingUp) << "the first touch of the ground lights the fuse";
    (void)ground;
    // 25 frames are 0.417 s, short of the 0.5 s fuse; the 10 that follow bring it to 0.583 s, past
    // it.
    frames(25);
    EXPECT_TRUE(bomb.activeSelf()) << "the fuse is 0.5 s";
    // The bomb may have bounced anywhere, so it is put on the dummy to have it inside the 1.5
    // blast radius when the fuse runs out.
    bomb.transform().setPosition({0.8f, 0.5f, 0});
    frames(10);
    ASSERT_TRUE(bombRef);
    EXPECT_FALSE(bomb.activeSelf()) << "exploded and switched off, to be thrown again";
    EXPECT_EQ(near.total(), 40) << "one blast, once per collider";

    bomb.SetActive(true);
    EXPECT_FALSE(grenade->isBlowingUp) << "switched on again, it starts afresh";
    EXPECT_EQ(body->velocity(), (Vec2{0, 0}));
    // Called directly, without a fuse or a frame: the bomb is still beside the dummy, so the total
    // goes from 40 to 80.
    grenade->DoExplosion();
    EXPECT_EQ(near.total(), 80) << "a bomb thrown again blasts again";
}

TEST_F(ProjectileTest, ChainedPowerDartBlastsEndEachDartOnce) {
    SceneObject& blastT = prototype("Blast");
    auto* g = blastT.AddComponent<game::Grenade>();
    // The blast reaches projectiles as well as enemies, which is what lets one dart's end set off
    // the others.
    g->collisionLayer = mask({"Enemies", "Projectile"});
    // Wide enough that a blast at any of the darts, at x = 0, 0.3 and 0.6, covers the other two
    // and the enemy at x = 1.
    g->radius = 2;
    g->makeDamage = 5;
    SceneObject& powerT = dartTemplate("Power", mask({"Ground", "Enemies"}), "Enemies");
    powerT.GetComponent<game::SimpleProjectile>()->newBulletEffect = &blastT;
    preload(powerT, 3);
    Dummy& enemy = dummy("Enemy", {1, 0});
    std::vector<game::SimpleProjectile*> darts;
    for (float x : {0.0f, 0.3f, 0.6f}) {
        auto& d = fire(powerT, {x, 0}, {1, 0}, &thrower, 1);
        d.Speed = 0;
        d.isPower = true;
        darts.push_back(&d);
    }
    // Only the first dart is ended by hand and no frame is run, so the whole chain happens inside
    // this call. Each dart must count as ended before its blast reaches its neighbours, or they
    // would set it off again.
    darts[0]->DestroyProjectile();
    for (auto* d : darts) EXPECT_TRUE(d->isDestroy);
    // 3 blasts of 5 make 15; a single repeated blast would already give 20.
    EXPECT_EQ(enemy.total(), 15) << "three blasts, one per dart: no dart blasts twice";
}

TEST_F(ProjectileTest, EmittersFireWhereTheyStandWhenActivated) {
    SceneObject& spread = prototype("Spread");
    // Switched off before the emitter is added, because emitters fire on activation and the
    // prototype itself must not.
    spread.SetActive(false);
    auto* ring = spread.AddComponent<game::SpreadBullet>();
    ring->numberBullet = 4;
    ring->projectile = &shotT;
    SceneObject& clone = engine.Instantiate(spread, Vec3{5, 5, 0});
    // The shots are thrown within this call; no frame is stepped before they are counted.
    clone.SetActive(true);
    EXPECT_FALSE(clone.activeSelf()) << "it switches itself off";
    std::vector<float> angles;
    for (const auto& o : pool->instantiatedObjects.at(game::SpawnSystemHelper::instanceIdOf(shotT)))
        if (o->activeSelf()) {
            EXPECT_EQ(o->transform().position(), (Vec3{5, 5, 0}));
            angles.push_back(o->GetComponent<game::SimpleProjectile>()->Direction().x);
        }
    EXPECT_EQ(angles.size(), 4u);

    SceneObject& tornado = prototype("Tornado");
    tornado.SetActive(false);
    tornado.AddComponent<game::TornadoBullet>()->projectile = &dartT;
    SceneObject& twin = engine.Instantiate(tornado, Vec3{0, 20, 0});
    // Has to come before activation, since the darts take their damage while the emitter is being
    // switched on.
    twin.GetComponent<game::TornadoBullet>()->Init(false, 7, 3);
    twin.SetActive(true);
    int active = 0;
    // Nothing else in this test fires dartT, so an active object in its pool came from the
    // tornado.
    for (const auto& o : pool->instantiatedObjects.at(game::SpawnSystemHelper::instanceIdOf(dartT)))
        if (o->activeSelf()) {
            ++active;
            EXPECT_EQ(o->GetComponent<game::SimpleProjectile>()->Damage, 7);
        }
    EXPECT_EQ(active, 1) << "one direction only";
}

}  // namespace
}  // namespace combattest
