// The enemies that move on their own terms, in a level of real colliders: the flier's sweep and
// sting, the hopper's hops, the pop-up's show-throw-hide cycle and the spider's thread.
#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/LineRenderer.hpp"
#include "game/enemies/EnemyHitAndHide.hpp"
#include "game/enemies/EnemyLinks.hpp"
#include "game/enemies/EnemyJumping.hpp"
#include "game/enemies/EnemySpider.hpp"
#include "game/enemies/EnemyWorld.hpp"
#include "game/enemies/SimpleFlyingEnemy.hpp"
#include "game/player/SimpleProjectile.hpp"

namespace enemytest {
namespace {

// Each test builds its actors and sets their fields before begin() starts the level; a field
// changed afterwards is a live change to a running enemy. Sixty frames make one second, so the
// frame counts below convert straight into the times being checked.
class SpecialEnemiesTest : public EnemyWorld {
public:
    // A flier whose trigger body the character can stand in.
    game::SimpleFlyingEnemy& flier(Vec2 at) {
        // The object already has its collider when the flier is added, and as a trigger that
        // collider overlaps the character instead of pushing it away.
        SceneObject& o = placed("Flier", at, "Enemies");
        auto* box = o.AddComponent<engine::BoxCollider>();
        box->setSize({1, 1});
        box->isTrigger = true;
        return *o.AddComponent<game::SimpleFlyingEnemy>();
    }
    // Looks for a collider on the Enemies layer that covers the point. A hidden enemy gives an
    // empty result, but another enemy over the same spot would give a yes, so the point probed has
    // to belong to one enemy alone.
    bool hittableAt(Vec2 at) { return engine::PhysicsWorld::of(engine).overlapPoint(at, mask({"Enemies"})).has_value(); }

    // Shared by the hoppers, pop-ups and spiders. Its event times feed the timing checks: a throw
    // is released 0.3 s into a 0.6 s clip, a hop 0.1 s into a 0.2 s clip. Both triggers fire from
    // any state and restart their clip, and exitTime 1 leads back to Idle once the clip has played
    // to its end.
    static constexpr const char* kHopController = R"({
        "parameters": {"jump": "trigger", "isGrounded": "bool", "showUp": "bool", "throw": "trigger"},
        "clips": {"still": {"length": 1, "loop": true},
                  "jump": {"length": 0.2, "events": [{"time": 0.1, "op": "AnimJump"}]},
                  "throw": {"length": 0.6, "events": [{"time": 0.3, "op": "AnimThrow"}]}},
        "states": {"Idle": {"clip": "still"}, "Jump": {"clip": "jump"}, "Throw": {"clip": "throw"}},
        "defaultState": "Idle",
        "transitions": [
            {"from": "any", "to": "Jump", "conditions": [{"param": "jump"}], "reset": true},
            {"from": "any", "to": "Throw", "conditions": [{"param": "throw"}], "reset": true},
            {"from": "Jump", "to": "Idle", "exitTime": 1}, {"from": "Throw", "to": "Idle", "exitTime": 1}
        ]
    })";
};

TEST_F(SpecialEnemiesTest, TheFlierSweepsItsRectangleStartingLeftAndDown) {
    auto& f = flier({10, 5});
    f.minX = 2;
    f.maxX = 3;
    f.minY = 1;
    f.maxY = 2;
    f.speedX = 5;
    f.speedY = 3;
    begin();
    // The four distances are offsets from the starting point (10, 5): 10 - 2 = 8, 10 + 3 = 13, 5 -
    // 1 = 4 and 5 + 2 = 7. They are ready after begin(), before the first frame moves the flier.
    EXPECT_FLOAT_EQ(f.targetL, 8);
    EXPECT_FLOAT_EQ(f.targetR, 13);
    EXPECT_FLOAT_EQ(f.targetB, 4);
    EXPECT_FLOAT_EQ(f.targetT, 7);
    frames(1);
    EXPECT_LT(f.transform().position().x, 10);
    EXPECT_LT(f.transform().position().y, 5) << "left and down";
    EXPECT_FALSE(game::EnemyLinks::facesRight(f.transform())) << "turned to its way";
    // The bounds start outside the rectangle, so the first sampled position replaces all four.
    float minX = 100, maxX = -100, minY = 100, maxY = -100;
    bool flippedNearTarget = true;
    for (int i = 0; i < 600; ++i) {
        bool top = f.isMovingTop;
        frames(1);
        Vec3 at = f.transform().position();
        // The flag read before the frame tells which line the flier was heading for: 7 when
        // rising, 4 when sinking. Only frames in which the flag changes are judged, and one bad
        // turn keeps the result false for the rest of the run.
        if (f.isMovingTop != top) flippedNearTarget = flippedNearTarget && std::fabs(at.y - (top ? 7.0f : 4.0f)) < 0.1f;
        EXPECT_EQ(game::EnemyLinks::facesRight(f.transform()), f.isMovingRight);
        minX = std::min(minX, at.x), maxX = std::max(maxX, at.x), minY = std::min(minY, at.y), maxY = std::max(maxY, at.y);
    }
    EXPECT_NEAR(minX, 8, 0.1f);
    EXPECT_NEAR(maxX, 13, 0.1f);
    EXPECT_TRUE(flippedNearTarget) << "each vertical turn within 0.1 of its line";
    EXPECT_GT(minY, 3.9f);
    // Having started downwards from y = 5, the flier can pass 6.9 only after a turn, so these
    // limits also show that flippedNearTarget did not stay true merely for want of one.
    EXPECT_LT(maxY, 7.0f);
    EXPECT_GT(maxY, 6.9f);
}

TEST_F(SpecialEnemiesTest, TheFlierStingsOncePerRateNeverInGodModeOrHiding) {
    // Placed on the character at x = -20 and held there by zero speeds, so the rate alone spaces
    // the stings.
    auto& f = flier({-20, 0.5f});
    f.speedX = 0;
    f.speedY = 0;
    f.makeDamage = 0;  // it counts its stings without hurting
    f.rateDamage = 0.2f;
    begin();
    int stings = 0;
    // A sting moves nextDamage on, so a changed value marks one even while makeDamage is 0 and
    // health shows nothing.
    float last = f.nextDamage;
    auto count = [&](int n) {
        for (int i = 0; i < n; ++i) {
            frames(1);
            if (f.nextDamage != last) ++stings, last = f.nextDamage;
        }
    };
    count(61);
    EXPECT_EQ(stings, 5) << "one per 0.2 s over a second";
    stings = 0;
    player->GodMode = true;
    count(60);
    EXPECT_EQ(stings, 0) << "god mode";
    player->GodMode = false;
    player->isBlinking = true;  // keeps the layer a hiding place gives it
    player->sceneObject().layer = engine::ProjectSettings::active().layer("HidingZone");
    count(60);
    EXPECT_EQ(stings, 0) << "hiding";
    // Flag and layer both go back, because the last check needs a character that can be stung
    // again.
    player->isBlinking = false;
    player->sceneObject().layer = engine::ProjectSettings::active().layer("Player");
    f.makeDamage = 1;
    int health = player->Health;
    // Twenty frames are a third of a second, longer than one 0.2 s interval, yet the check below
    // allows the loss of exactly one point.
    count(20);
    EXPECT_EQ(player->Health, health - 1) << "a real sting hurts";
}

TEST_F(SpecialEnemiesTest, AWallTurnsTheHoppersNextHop) {
    solid("Wall", {-10, 0}, {1, 4});
    auto& hopper = enemy<game::EnemyJumping>(-12, kHopController);
    hopper.jumpForce = {6, 8};
    // Equal bounds leave no spread in the wait: it is 0.3 s, or 18 frames, which makes the frame
    // counts below repeatable.
    hopper.waitMin = hopper.waitMax = 0.3f;
    hopper.health = 3;
    begin();
    float x0 = hopper.transform().position().x;
    frames(50);
    EXPECT_GT(hopper.transform().position().x, x0 + 0.5f) << "hops right first";
    EXPECT_GT(hopper.transform().position().x, -10.5f) << "stopped by the wall";
    // Taken at the wall, so the second hop is measured from where the first one ended and not from
    // the start.
    float x1 = hopper.transform().position().x;
    frames(60);
    EXPECT_LT(hopper.direction.x, 0);
    EXPECT_LT(hopper.transform().position().x, x1 - 1) << "hops away from it";
    EXPECT_FALSE(hopper.isFacingRight());
}

TEST_F(SpecialEnemiesTest, ADeadHopperIsRemovedTwoSecondsLater) {
    auto& hopper = enemy<game::EnemyJumping>(5, kHopController);
    hopper.health = 1;
    // A Ref turns empty when its object is destroyed, whereas the plain reference would dangle
    // after the removal.
    Ref<SceneObject> body = &hopper.sceneObject();
    begin();
    hopper.TakeDamage(5, {0, 0}, nullptr, {0, 0, 0});
    // 115 frames are 1.92 s, just before the removal; the ten that follow bring it to 2.08 s, just
    // after.
    frames(115);
    EXPECT_TRUE(body);
    frames(10);
    EXPECT_FALSE(body);
}

TEST_F(SpecialEnemiesTest, ThePopUpShowsThrowsAndHidesOnItsClock) {
    SceneObject& rock = prototype("Rock", "Enemies");
    rock.AddComponent<engine::BoxCollider>()->isTrigger = true;
    // The character's layer is left out of the mask, so the rocks are not aimed at hurting it and
    // only the timing is under test.
    rock.AddComponent<game::SimpleProjectile>()->LayerCollision = mask({"Ground"});
    auto& pop = enemy<game::EnemyHitAndHide>(-23, kHopController);  // 3 units left of the character
    pop.projectile = &rock;
    pop.soundThrow = combattest::tone("Throw");
    // Equal bounds pin the hidden pause to 1 s, the value checked at the end.
    pop.showRandomMin = pop.showRandomMax = 1;
    probe(pop.sceneObject()).detectDistance = 0;  // it sees nothing yet
    auto& early = enemy<game::EnemyHitAndHide>(-26, kHopController);
    early.projectile = &rock;
    // Plays are counted by clip name, so a separate name tells this enemy's throw from the other
    // one's.
    early.soundThrow = combattest::tone("Never");
    early.health = 1;
    probe(early.sceneObject()).detectDistance = 0;  // it sees nothing yet
    begin();
    EXPECT_FALSE(hittableAt({-23, 0.45f})) << "hidden, it cannot be hit";
    // The character is 3 units away, so a reach of 4 takes it in. Opening the eye only now ties
    // the start of the cycle to a known frame.
    pop.checkTargetHelper->detectDistance = 4;
    frames(1);
    ASSERT_TRUE(pop.isAttacking);
    EXPECT_TRUE(hittableAt({-23, 0.45f}));
    float shown = engine.time.timeSinceLevelLoad;
    float thrown = -1, hidden = -1, again = -1;
    // 240 frames are 4 s, enough for 2 s shown and 1 s hidden with time to spare. Each mark starts
    // at -1 and is set once, so later cycles cannot overwrite it.
    for (int i = 0; i < 240; ++i) {
        int throws = playsOf("Throw");
        frames(1);
        float now = engine.time.timeSinceLevelLoad;
        if (playsOf("Throw") > throws && thrown < 0) thrown = now;
        if (hidden < 0 && !hittableAt({-23, 0.45f})) hidden = now;
        if (hidden > 0 && again < 0 && hittableAt({-23, 0.45f})) again = now;
    }
    EXPECT_NEAR(thrown - shown, 0.5f + 0.3f, 0.05f) << "0.5 s up, then the release frame";
    // The 1.5 s run from the start of the throw at 0.5 s, not from the release at 0.8 s, which
    // gives 0.5 + 1.5 = 2.0.
    EXPECT_NEAR(hidden - shown, 2.0f, 0.05f) << "down 1.5 s after the throw";
    EXPECT_NEAR(again - hidden, 1.0f, 0.05f) << "the hidden pause";

    // Killed between showing up and the release, it throws nothing.
    early.checkTargetHelper->detectDistance = 7;
    // 20 frames are 0.33 s, still inside the 0.5 s that pass before the throw begins.
    frames(20);
    ASSERT_TRUE(early.isAttacking);
    early.TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    EXPECT_TRUE(early.isDead);
    frames(120);  // past its throw and its removal
    EXPECT_EQ(playsOf("Never"), 0);
}

TEST_F(SpecialEnemiesTest, TheSpiderDropsWaitsClimbsAndWaits) {
    auto& spider = enemy<game::EnemySpider>(5, kHopController);
    // It hangs from y = 4 and its lowest point is y = 1, the two heights the loop below watches
    // for.
    spider.transform().setPosition({5, 4, 0});
    auto* thread = spider.sceneObject().AddComponent<engine::LineRenderer>();
    begin();
    ASSERT_TRUE(spider.isMoving);
    // Times at which it reaches the bottom, leaves it, reaches the top and leaves it again.
    std::vector<float> marks;
    // The clock is set back one frame because the first frame after this already moves the spider.
    // The marks for leaving the bottom and the top are set back in the same way: a move is noticed
    // one frame after the rest ended.
    float start = engine.time.timeSinceLevelLoad - 1.0f / 60;
    int phase = 0;
    for (int i = 0; i < 200 && marks.size() < 4; ++i) {
        frames(1);
        float now = spider.transform().position().y;
        bool atBottom = std::fabs(now - 1) < 1e-4f, atTop = std::fabs(now - 4) < 1e-4f;
        // Each phase waits for one event, so the marks can only be filled in the order bottom
        // reached, bottom left, top reached, top left.
        if (phase == 0 && atBottom) marks.push_back(engine.time.timeSinceLevelLoad), phase = 1;
        else if (phase == 1 && !atBottom) marks.push_back(engine.time.timeSinceLevelLoad - 1.0f / 60), phase = 2;
        else if (phase == 2 && atTop) marks.push_back(engine.time.timeSinceLevelLoad), phase = 3;
        else if (phase == 3 && !atTop) marks.push_back(engine.time.timeSinceLevelLoad - 1.0f / 60), phase = 4;
    }
    ASSERT_EQ(marks.size(), 4u);
    // Seconds for the drop, the wait below, the climb and the wait above, 2.2 s in all. Each is
    // measured from the mark before it, so an error in one stage does not add to the next; the
    // tolerance is about two frames.
    const float expected[] = {0.2f, 1, 0.5f, 0.5f};
    float from = start;
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(marks[i] - from, expected[i], 0.034f) << "stage " << i;
        from = marks[i];
    }
    ASSERT_EQ(thread->points.size(), 2u);
    // The first point stays at the anchor, although the spider itself has gone down and up since.
    EXPECT_EQ(thread->points[0], (Vec3{5, 4, 0}));
}

TEST_F(SpecialEnemiesTest, AWatchingSpiderStartsWhenItSeesTheCharacterAndNeverStops) {
    auto& spider = enemy<game::EnemySpider>(-22, kHopController);
    spider.attackType = game::EnemySpider::AttackType::DetectPlayer;
    spider.transform().setPosition({-22, 3, 0});
    auto& eye = probe(spider.sceneObject(), 4);
    eye.checkTargetType = game::CheckTargetHelper::CheckTargetType::Circle;
    eye.radius = 0.5f;
    begin();
    frames(60);
    EXPECT_FALSE(spider.isMoving);
    EXPECT_FLOAT_EQ(spider.transform().position().y, 3);
    // The character is 2 units to the side, out of reach for a radius of 0.5 and within reach for
    // 6. The radius shrinks again below to show that losing sight does not end the cycle.
    eye.radius = 6;
    frames(2);
    ASSERT_TRUE(spider.isMoving);
    eye.radius = 0.5f;
    // Ten seconds hold four full cycles of 2.2 s, so a spider that stopped after one round would
    // be caught.
    frames(600);
    EXPECT_TRUE(spider.isMoving) << "cycles on after the character left";
}

TEST_F(SpecialEnemiesTest, ADeactivationRestartsTheHopsAndTheSpidersCycle) {
    auto& hopper = enemy<game::EnemyJumping>(5, kHopController);
    hopper.waitMin = hopper.waitMax = 0.2f;
    auto& spider = enemy<game::EnemySpider>(12, kHopController);
    spider.transform().setPosition({12, 4, 0});
    begin();
    frames(30);
    // After 30 frames, or 0.5 s, the spider has finished its 0.2 s drop and is waiting at the
    // bottom.
    for (auto* o : {&hopper.sceneObject(), &spider.sceneObject()}) o->SetActive(false);
    frames(5);
    for (auto* o : {&hopper.sceneObject(), &spider.sceneObject()}) o->SetActive(true);
    // Read before another frame runs. A cycle that merely resumed would still have the spider at y
    // = 1.
    EXPECT_GT(spider.transform().position().y, 3.7f) << "from its anchor, dropping again";
    float highest = 0, lowest = 4;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        highest = std::max(highest, hopper.transform().position().y);
        lowest = std::min(lowest, spider.transform().position().y);
    }
    EXPECT_GT(highest, 0.5f) << "hops again";
    EXPECT_TRUE(spider.isMoving);
    // The drop ends exactly at 1, without overshooting it in any frame sampled.
    EXPECT_FLOAT_EQ(lowest, 1);
}

}  // namespace
}  // namespace enemytest
