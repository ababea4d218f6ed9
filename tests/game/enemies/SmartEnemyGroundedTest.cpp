// The walking enemies in a level of real colliders: patrol, noticing the player, the attack modules
// through real animation events, summons, the bomber, removal; EnemyGrounded; the mine.
#include <gtest/gtest.h>

#include "engine/physics/Body.hpp"
#include "engine/physics/CircleCollider.hpp"
#include "game/enemies/AimHelperEnemy.hpp"
#include "game/enemies/EnemyBomberAttack.hpp"
#include "game/enemies/EnemyCallMinion.hpp"
#include "game/enemies/EnemyGrounded.hpp"
#include "game/enemies/EnemyMeleeAttack.hpp"
#include "game/enemies/EnemyRangeAttack.hpp"
#include "game/enemies/EnemyThrowAttack.hpp"
#include "game/enemies/EnemyWorld.hpp"
#include "game/enemies/Miner.hpp"
#include "game/enemies/SmartEnemyGrounded.hpp"
#include "game/player/Grenade.hpp"

namespace enemytest {
namespace {

using game::ENEMYSTATE;

// Walking enemies come from enemy<T>(x), which puts them on the ground at that x. The tests then
// choose an attack type, add the matching module and let frames() drive the behaviour.
class SmartEnemyGroundedTest : public EnemyWorld {
public:
    // A damage dummy on the character's layer (the character itself would take the hits).
    combattest::Dummy& target(Vec2 at) {
        SceneObject& o = placed("Target", at, "Player");
        o.AddComponent<engine::BoxCollider>()->setSize({0.5f, 0.9f});
        return *o.AddComponent<combattest::Dummy>();
    }
};

// Three enemies in separate stretches of the level cover the patrol limits, a ledge and the
// reaction to the character. None has an attack, so nothing but these rules changes how they walk.
TEST_F(SmartEnemyGroundedTest, APatrollerTurnsAtItsLimitsAndLedgesAndStopsForThePlayer) {
    auto& walker = enemy<game::SmartEnemyGrounded>(10);
    walker.attackType = game::ATTACKTYPE::NONE;
    // Limits are distances from the starting point: 10 - 2 = 8 on the left and 10 + 3 = 13 on the
    // right.
    walker.patrolLimitLeft = 2;
    walker.patrolLimitRight = 3;
    walker.waitingTurn = 0.2f;
    begin();
    // Start values beyond either end of the patrol, so the first frame replaces both.
    float minX = 100, maxX = -100;
    for (int i = 0; i < 600; ++i) {
        frames(1);
        float x = walker.transform().position().x;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
    }
    EXPECT_GT(maxX, 13);
    EXPECT_LT(maxX, 13.3f) << "turns just past x > its right limit";
    EXPECT_LT(minX, 8.05f);
    EXPECT_GT(minX, 7.7f) << "turns at x <= its left limit";

    auto& guard = enemy<game::SmartEnemyGrounded>(-10);
    guard.attackType = game::ATTACKTYPE::NONE;
    // Puts the right limit at x = 30, far beyond the step, so only the ledge can be what stops
    // this one.
    guard.patrolLimitRight = 40;
    solid("Ledge", {-12, 0}, {6, 0.5f});  // a step up ending at x = -6
    // The enemy was created at ground level, so it is lifted onto the top of the step, at y = 0.5.
    guard.transform().setPosition({-10, 0.5f, 0});
    guard.canBeFallDown = false;
    frames(240);
    EXPECT_LT(guard.transform().position().x, -5.7f) << "stops at the ledge";

    // The character walks into the probe of a fresh patroller: it notices, pauses, then walks.
    auto& watcher = enemy<game::SmartEnemyGrounded>(-24);
    watcher.attackType = game::ATTACKTYPE::NONE;
    probe(watcher.sceneObject());
    SceneObject& icon = engine.createObject("Icon", &watcher.sceneObject());
    watcher.warningIconDetectPlayer = &icon;
    // Three frames are enough to notice the character but not to finish the pause, so the idle
    // state and the icon can still be seen. After 35 more, about 0.6 s in all, the pause is over.
    frames(3);
    ASSERT_TRUE(watcher.isPlayerDetected) << "the character stands 4 units ahead";
    EXPECT_EQ(watcher.enemyState, ENEMYSTATE::IDLE);
    EXPECT_TRUE(icon.activeSelf());
    frames(35);
    EXPECT_EQ(watcher.enemyState, ENEMYSTATE::WALK);
    EXPECT_FALSE(icon.activeSelf());
}

TEST_F(SmartEnemyGroundedTest, RangedEnemiesFireVolleysThroughTheShootEvent) {
    SceneObject& shotT = prototype("Shot", "Enemies");
    shotT.AddComponent<engine::BoxCollider>()->isTrigger = true;
    shotT.AddComponent<game::SimpleProjectile>()->LayerCollision = mask({"Ground"});  // spares the character
    // Six copies are made in advance, enough for two volleys of three.
    game::SpawnSystemHelper::PreloadObject(&shotT, 6);
    auto& shooter = enemy<game::SmartEnemyGrounded>(-15);
    shooter.attackType = game::ATTACKTYPE::RANGE;
    // This enemy has no probe, so it starts out chasing and does not have to notice the character
    // first.
    shooter.startAction = game::STARTACTION::CHASING;
    auto* gun = shooter.sceneObject().AddComponent<game::EnemyRangeAttack>();
    gun->bullet = &shotT;
    gun->multiShoot = 3;
    gun->multiShootRate = 0.2f;
    gun->shootingRate = 2;
    gun->allowAimPlayer = true;
    gun->soundAttack = combattest::tone("Shot");
    begin();
    int fired = 0;
    std::vector<float> times;
    std::vector<float> aims;
    // Shots are recognised by their sound, and the aim angle is read in the same frame because it
    // is held in one place for all enemies. The 300 frames make 5 s, time for a volley and the 2 s
    // pause after it.
    for (int i = 0; i < 300; ++i) {
        int before = playsOf("Shot");
        frames(1);
        if (playsOf("Shot") > before) {
            ++fired;
            times.push_back(engine.time.timeSinceLevelLoad);
            aims.push_back(game::AimHelperEnemy::shootAngle());
        }
    }
    // Has to be an assertion that stops the test, since the next line reads the third entry of the
    // list.
    ASSERT_GE(fired, 3) << "a volley of three";
    // Shots 0.2 s apart put the third about 0.4 s after the first, well below the normal rate of 2
    // s.
    EXPECT_LT(times[2] - times[0], 1.0f) << "the volley is quick";
    if (fired > 3) {
        EXPECT_GT(times[3] - times[2], 1.5f) << "then the normal rate";
    }
    EXPECT_EQ(shooter.enemyState, ENEMYSTATE::ATTACK);
    // Both stand on the ground with the character to the left, so the line of aim is almost level,
    // at 180 degrees.
    EXPECT_NEAR(aims[0], 180, 1) << "aimed at the character on its left";
}

TEST_F(SmartEnemyGroundedTest, MeleeStrikesOnItsClockThroughTheAnimationEvent) {
    auto& brute = enemy<game::SmartEnemyGrounded>(10);
    // The character is some 30 units away; the large distance keeps the enemy from giving up the
    // chase while it stands still.
    brute.dismissPlayerDistance = 100;
    brute.walkSpeed = 0;  // it stands its ground
    brute.attackType = game::ATTACKTYPE::MELEE;
    brute.startAction = game::STARTACTION::CHASING;
    auto* club = brute.sceneObject().AddComponent<game::EnemyMeleeAttack>();
    club->targetPlayer = mask({"Player"});
    club->detectDistance = 2;
    club->meleeRate = 1;
    SceneObject& fist = engine.createObject("Fist", &brute.sceneObject());
    fist.transform().setLocalPosition({0.5f, 0.5f, 0});  // in front: the half turn mirrors local x
    club->meleePoint = &fist;
    SceneObject& eye = engine.createObject("Eye", &brute.sceneObject());
    eye.transform().setLocalPosition({0, 0.5f, 0});
    club->checkPoint = &eye;
    // Turning left brings the fist from local x 0.5 to world x 9.5. The victim's box ends at 9.45,
    // within reach of the blow and well inside the detection distance of 2.
    brute.face(false);
    auto* victim = &target({9.2f, 0.45f});
    begin();
    frames(60);
    frames(60);  // the clock starts at level load: no strike in the first second
    int strikes = static_cast<int>(victim->hits.size());
    EXPECT_GE(strikes, 1);
    // Two more seconds at one strike a second give two strikes, or one if the animation event of
    // the second falls just after the window.
    frames(120);
    int later = static_cast<int>(victim->hits.size()) - strikes;
    EXPECT_GE(later, 1);
    EXPECT_LE(later, 2) << "meleeRate 1 s";
    ASSERT_FALSE(victim->hits.empty());
    // The test sets no damage itself, so 20 is the value the attack module brings along.
    EXPECT_EQ(victim->hits.back().damage, 20);
    EXPECT_EQ(victim->hits.back().instigator.get(), &brute.sceneObject());
}

// Two separate halves: the summoner is checked by how many minions live at once, the bomber by a
// single hit on a dummy beside it.
TEST_F(SmartEnemyGroundedTest, ASummonerKeepsToItsCapAndABomberBlowsUpOnce) {
    SceneObject& minionT = prototype("Minion", "Enemies");
    auto* caller = &enemy<game::SmartEnemyGrounded>(-15);
    caller->attackType = game::ATTACKTYPE::CALLMINION;
    caller->startAction = game::STARTACTION::CHASING;
    auto* call = caller->sceneObject().AddComponent<game::EnemyCallMinion>();
    call->minion = &minionT;
    call->layerAsGround = mask({"Ground"});
    call->numberMinionMax = 2;
    // Equal bounds take the chance out of the delay, so a call is due every 0.5 s.
    call->delayCallMin = call->delayCallMax = 0.5f;
    begin();
    // Ten seconds would allow many more than two calls, so it is the cap that holds the number
    // down and not a lack of time.
    frames(600);
    EXPECT_EQ(call->numberEnemyLive(), 2) << "the cap";
    // Removed from outside, without telling the summoner, which must notice by itself that its
    // entry is gone.
    engine.Destroy(call->listEnemy[0].get());
    frames(200);
    EXPECT_EQ(call->numberEnemyLive(), 2) << "a removed minion makes room for one more";

    SceneObject& mineT = prototype("Blast");
    // The blast is a mine whose only target layer is the character's, where the dummy stands, so
    // the bomber itself is not among its targets.
    auto* mine = mineT.AddComponent<game::Miner>();
    mine->targetLayer = mask({"Player"});
    auto* bomber = &enemy<game::SmartEnemyGrounded>(20);
    bomber->dismissPlayerDistance = 100;
    bomber->attackType = game::ATTACKTYPE::BOMBER;
    bomber->startAction = game::STARTACTION::CHASING;
    auto* fuse = bomber->sceneObject().AddComponent<game::EnemyBomberAttack>();
    fuse->targetPlayer = mask({"Player"});
    fuse->enemyBomb = &mineT;
    fuse->damageMax = 1;
    fuse->damageRadius = 3;
    // The bomber removes itself, after which neither `bomber` nor `fuse` may be used. The Ref
    // turns empty and can still be asked.
    Ref<SceneObject> bomberRef = &bomber->sceneObject();
    auto* victim = &target({19, 0.45f});
    // Early enough to see the fuse burning while the bomber still exists; the blast follows within
    // the next 60 frames.
    frames(20);
    EXPECT_TRUE(fuse->isBlowingUp);
    frames(60);
    EXPECT_FALSE(bomberRef) << "gone with its blast";
    ASSERT_EQ(victim->hits.size(), 1u) << "one blast";
    EXPECT_EQ(victim->hits[0].damage, 1);
}

TEST_F(SmartEnemyGroundedTest, RemovalAfterDeathDependsOnTheEffect) {
    struct Case {
        const char* what;
        game::ENEMYEFFECT effect;
        int frameGone;  // -1: hidden, never removed
    };
    float x = 0;
    for (const Case& c : std::vector<Case>{{"plain: 2 s", game::ENEMYEFFECT::NONE, 120},
                                           {"burning: at the end of the burn", game::ENEMYEFFECT::BURNING, 60},
                                           {"frozen: hidden at once", game::ENEMYEFFECT::FREEZE, -1}}) {
        SCOPED_TRACE(c.what);
        auto& e = enemy<game::SmartEnemyGrounded>(x += 5);
        e.attackType = game::ATTACKTYPE::NONE;
        e.timeBurn = 2;
        Ref<SceneObject> body = &e.sceneObject();
        frames(1);
        // The effect has to be in place before the fatal blow, since the way of removal depends on
        // the effect present at death. The burn deals 0 damage here, so the blow alone kills.
        if (c.effect == game::ENEMYEFFECT::BURNING) e.Burning(0.0f, nullptr);
        if (c.effect == game::ENEMYEFFECT::FREEZE) e.Freeze(nullptr);
        e.TakeDamage(500, {0, 0}, nullptr, {0, 0, 0});
        if (c.frameGone < 0) {
            // A frozen enemy is only hidden and its object remains, so it can be read directly. In
            // the other cases the object disappears and only `body` is safe to ask.
            EXPECT_FALSE(e.sceneObject().activeSelf());
            continue;
        }
        // Brackets the moment of removal by five frames on each side: present at 115 and gone at
        // 125 for the plain case, 55 and 65 for the burning one.
        frames(c.frameGone - 5);
        EXPECT_TRUE(body);
        frames(10);
        EXPECT_FALSE(body);
    }
}

TEST_F(SmartEnemyGroundedTest, EnemyGroundedThrowsByFacingWithAForceOverOneStep) {
    SceneObject& bombT = prototype("Bomb");
    bombT.AddComponent<engine::CircleCollider>()->setRadius(0.1f);
    auto* rig = bombT.AddComponent<engine::Body>();
    rig->mass = 1;
    // Gravity would add 9.81 x 0.02 = 0.2 units/s within the measured step, more than the
    // tolerance of 0.05 on the speed.
    rig->gravityScale = 0;
    bombT.AddComponent<game::Grenade>();
    begin();
    float x = 0;
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "facing right" : "facing left");
        auto& e = enemy<game::EnemyGrounded>(x += 6);
        e._Grenade = &bombT;
        e.angleThrow = 60;
        SceneObject& hand = engine.createObject("Hand", &e.sceneObject());
        // Straight above the enemy, so turning round does not move the point of release and the
        // search below works for both directions.
        hand.transform().setLocalPosition({0, 2, 0});
        e.throwPosition = &hand;
        frames(2);
        if (!right) e.Flip();
        e.ThrowGrenade();
        // Picks the grenade by place, within one unit of this enemy, so that no other grenade in
        // the level is taken for it. It stays null if nothing was thrown.
        game::Grenade* thrown = nullptr;
        for (auto* g : engine.FindObjectsOfType<game::Grenade>())
            if (g->transform().position().x > x - 1 && g->transform().position().x < x + 1) thrown = g;
        ASSERT_NE(thrown, nullptr);
        // Facing left mirrors the angle: 180 - 60 = 120 degrees.
        EXPECT_NEAR(thrown->transform().eulerAngles().z, right ? 60 : 120, 0.01f);
        // Exactly one fixed step and not the usual 1/60 s frame, so the force acts once: 300 / 1 x
        // 0.02 = 6 units/s.
        engine.frame(0.02f);
        Vec2 v = thrown->GetComponent<engine::Body>()->velocity();
        EXPECT_NEAR(v.length(), 6, 0.05f) << "300 on mass 1 over one fixed step";
        EXPECT_EQ(v.x > 0, right);
        engine.Destroy(&thrown->sceneObject());
    }
}

TEST_F(SmartEnemyGroundedTest, AMineExplodesOnAnyDamageOnceAndNeverFromItsOwnBlast) {
    auto mineAt = [&](Vec2 at) -> game::Miner& {
        SceneObject& o = placed("Mine", at, "Enemies");
        o.AddComponent<engine::CircleCollider>()->setRadius(0.3f);
        auto* m = o.AddComponent<game::Miner>();
        // Enemies is the mines' own layer, so one blast reaches the other mine and a chain can
        // start.
        m->targetLayer = mask({"Enemies", "Player"});
        m->radius = 2;
        m->damageFromCenter = 40;
        return *m;
    };
    auto* victim = &target({0, 0.45f});
    begin();
    game::Miner& a = mineAt({1.7f, 0.5f});
    // The second mine is 2.1 from the victim's centre, beyond the radius of 2, but only 1.85 from
    // the edge of its box. It still hits, so reach is measured to the collider.
    game::Miner& b = mineAt({2.1f, 0.5f});
    Ref<SceneObject> aRef = &a.sceneObject(), bRef = &b.sceneObject();
    frames(1);
    // No frame runs before the checks, so the whole chain happens inside this call: the first mine
    // sets off the second, whose blast reaches back to the first and must find it already spent.
    a.TakeDamage(1, {0, 0}, &victim->sceneObject(), {0, 0, 0});
    EXPECT_FALSE(aRef);
    EXPECT_FALSE(bRef) << "the blast set off its neighbour";
    ASSERT_EQ(victim->hits.size(), 2u) << "each mine once: no chain reaches back";
    EXPECT_EQ(victim->hits[0].damage, 40) << "the edge of the blast takes the full damage";

    game::Miner& c = mineAt({30, 0.5f});
    // With false, Init() only stores damage and radius and the mine stays armed; with true, as
    // below, it explodes at once.
    c.Init(false, 50, 2);
    EXPECT_EQ(c.damageFromCenter, 50);
    Ref<SceneObject> cRef = &c.sceneObject();
    // The mine is named as the source of its own damage, which is the one origin it must ignore.
    c.TakeDamage(5, {0, 0}, &c.sceneObject(), {0, 0, 0});
    EXPECT_TRUE(cRef) << "its own blast sets nothing off";
    c.Init(true, 50, 2);
    EXPECT_FALSE(cRef);
}

}  // namespace
}  // namespace enemytest
