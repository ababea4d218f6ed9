// The walker family in a level of real colliders: how damage counts, where it turns, when it
// shoots, hurrying, the stand after a hit, removal by death kind, the snail's shell, the bird's
// chase and the return after a deactivation.
#include <gtest/gtest.h>

#include "engine/physics/CircleCollider.hpp"
#include "game/enemies/BirdAI.hpp"
#include "game/enemies/BirdDetectPlayerHelper.hpp"
#include "game/enemies/EnemyAI.hpp"
#include "game/enemies/EnemyWorld.hpp"
#include "game/enemies/MonsterSnail.hpp"
#include "game/player/Grenade.hpp"
#include "game/player/SimpleProjectile.hpp"
#include "game/world/Block.hpp"

namespace enemytest {
namespace {

using HealthType = game::EnemyAI::HealthType;

// Supplies walkers with a shared animator to the tests below. The character stands at x -20 and a
// frame lasts a sixtieth of a second, which is where the distances and frame counts in the tests
// come from.
class EnemyAITest : public EnemyWorld {
public:
    // Makes an enemy of type T at x with the controller below. The default speed of 0 keeps it in
    // place, so tests about damage or shooting need not allow for movement.
    template <class T = game::EnemyAI>
    T& walker(float x, float speed = 0) {
        auto& w = enemy<T>(x, kWalkerController);
        w.moveSpeed = speed;
        return w;
    }
    // All states share one looping clip, since the tests read only state names. The bool hit holds
    // the snail in Shell, and Walk comes back from Shell or Shake only when it is false. The other
    // three parameters are triggers that work from any state.
    static constexpr const char* kWalkerController = R"({
        "parameters": {"hit": "bool", "shake": "trigger", "hurt": "trigger", "die": "trigger"},
        "clips": {"still": {"length": 1, "loop": true}},
        "states": {"Walk": {"clip": "still"}, "Shell": {"clip": "still"}, "Shake": {"clip": "still"},
                   "Hurt": {"clip": "still"}, "Dead": {"clip": "still"}},
        "defaultState": "Walk",
        "transitions": [
            {"from": "any", "to": "Dead", "conditions": [{"param": "die"}], "reset": true},
            {"from": "any", "to": "Hurt", "conditions": [{"param": "hurt"}], "reset": true},
            {"from": "any", "to": "Shake", "conditions": [{"param": "shake"}], "reset": true},
            {"from": "Walk", "to": "Shell", "conditions": [{"param": "hit", "is": true}]},
            {"from": "Shell", "to": "Walk", "conditions": [{"param": "hit", "is": false}]},
            {"from": "Shake", "to": "Walk", "conditions": [{"param": "hit", "is": false}]}
        ]
    })";
};

// Runs each health type through a row of hits and compares isDead after every single one, so dying
// too early fails as well as dying too late.
TEST_F(EnemyAITest, DamageCountsByHealthType) {
    SceneObject& grenade = prototype("Grenade");
    grenade.AddComponent<game::Grenade>();
    SceneObject& block = prototype("Block");
    block.AddComponent<game::Block>();
    struct Case {
        HealthType type;
        std::vector<int> damages;
        SceneObject* instigator;
        std::vector<bool> deadAfter;
    };
    // With health 5, damages of 2, 2 and 1 leave 3, 1 and 0, so the third hit kills. A grenade or
    // a block as instigator kills with a single point of damage, except where the walker is
    // immortal.
    const std::vector<Case> cases = {
        {HealthType::HitToKill, {100, 0, 1}, nullptr, {false, false, true}},  // 3 hits whatever the damage
        {HealthType::HealthAmount, {2, 2, 1}, nullptr, {false, false, true}},  // health 5
        {HealthType::HitToKill, {1}, &grenade, {true}},
        {HealthType::HealthAmount, {1}, &grenade, {true}},
        {HealthType::HitToKill, {1}, &block, {true}},
        {HealthType::Immortal, {100, 100}, nullptr, {false, false}},
        {HealthType::Immortal, {1}, &grenade, {false}},
        {HealthType::Immortal, {1}, &block, {false}},
    };
    begin();
    float x = 0;
    for (const Case& c : cases) {
        auto& w = walker(x += 3);
        w.healthType = c.type;
        // Both limits are set in every case, so the health type alone decides which of them
        // counts.
        w.maxHitToKill = 3;
        w.health = 5;
        frames(1);
        for (size_t i = 0; i < c.damages.size(); ++i) {
            w.TakeDamage(c.damages[i], {0, 0}, c.instigator, {0, 0, 0});
            EXPECT_EQ(w.isDead, c.deadAfter[i]) << "case at x " << x << ", hit " << i;
        }
    }
}

// Four walkers start out to the left, 12 units apart so that no case touches the next one's wall
// or step.
TEST_F(EnemyAITest, TurnsAtWallsAndAtLedgesOnGroundOnly) {
    struct Case {
        const char* what;
        bool wall;
        bool ledge;
        bool ignoreGround;
        float startY;
        bool turns;
    };
    const Case cases[] = {
        {"a wall on its left", true, false, false, 0, true},
        {"a ledge on its left", false, true, false, 0.5f, true},
        {"a ledge, but told to walk off", false, true, true, 0.5f, false},
        {"in the air, no ground at all", false, false, false, 30, false},
    };
    begin();
    float x = 0;
    for (const Case& c : cases) {
        x += 12;
        if (c.wall) solid("Wall", {x - 2, 0}, {0.5f, 3});
        // The step reaches from x - 2 to x + 2 with its top at 0.5, which is why the ledge cases
        // start at that height.
        if (c.ledge) solid("Step", {x - 2, 0}, {4, 0.5f});  // ends 2 units left of the walker
        auto& w = walker(x, 3);
        w.ignoreCheckGroundAhead = c.ignoreGround;
        w.transform().setPosition({x, c.startY, 0});
        // At gravity 0.5 the fall in one second is about 0.25 units, so the walker at height 30
        // stays in the air for the whole case.
        w.gravity = c.startY > 10 ? 0.5f : 35;  // the air case drifts down slowly
        // One second at speed 3 covers 3 units, enough to meet a wall or an edge 2 units away.
        frames(60);
        EXPECT_EQ(w._direction.x > 0, c.turns) << c.what;
        // The art faces left, so a walker that has turned to the right has a negative x scale.
        EXPECT_EQ(w.transform().localScale().x < 0, c.turns) << c.what << ": mirrored by its scale";
    }
}

// Three situations in one level: a free line of fire, a line blocked by a wall, and a walker
// without a muzzle.
TEST_F(EnemyAITest, ShootsOnlyWhenTheCharacterIsFirstOnItsRayOncePerFireRate) {
    SceneObject& shot = prototype("Shot", "Enemies");
    shot.AddComponent<engine::BoxCollider>()->isTrigger = true;
    // Only Ground is in the shot's mask, so the shots do not strike the character while the test
    // counts them.
    shot.AddComponent<game::SimpleProjectile>()->LayerCollision = mask({"Ground"});
    auto& gunner = walker(-14);  // 6 units right of the character, walking left (towards it)
    gunner.isUseProjectile = true;
    gunner.projectile = &shot;
    gunner.shootableLayer = mask({"Player", "Ground"});
    gunner.fireRate = 1;
    gunner.fireSound = combattest::tone("Fire");
    SceneObject& muzzle = engine.createObject("Muzzle", &gunner.sceneObject());
    // The muzzle sits on the left, the side the gunner faces, and half a unit above the floor, so
    // its ray runs clear of the ground that is also in shootableLayer.
    muzzle.transform().setLocalPosition({-0.4f, 0.5f, 0});
    gunner.PointSpawn = &muzzle;
    begin();
    // One frame more than three seconds, so that the shot due at 3 s is included.
    frames(181);  // 3 s
    EXPECT_EQ(playsOf("Fire"), 3) << "at 1, 2 and 3 s";

    // A wall between them blocks the ray.
    solid("Cover", {-17, 0}, {0.5f, 2});
    // Counting from here leaves out the shots fired before the wall stood. The next 180 frames
    // would otherwise bring three more.
    int before = playsOf("Fire");
    frames(180);
    EXPECT_EQ(playsOf("Fire"), before);

    // An unset muzzle shoots from the walker itself (its ray starts there, its own layer unseen).
    auto& bare = walker(-24);
    bare.isUseProjectile = true;
    bare.projectile = &shot;
    bare.shootableLayer = mask({"Player"});  // its ray runs along the floor from its feet
    bare.fireSound = combattest::tone("Bare");
    bare.transform().setLocalScale({-1, 1, 1});
    frames(1);
    // The direction is set after the first frame and matches the mirrored scale above; the
    // character at -20 is to the right of this walker.
    bare._direction = {1, 0};  // looking right at the character 4 units away
    // A little over one second, time for one shot at the default fireRate but not for a second.
    frames(70);
    EXPECT_EQ(playsOf("Bare"), 1);
}

// The runner is near enough to see the character and moves at 2 times 2, while the stroller, 40
// units away, keeps its speed of 2.
TEST_F(EnemyAITest, HurriesWhileTheCharacterIsOnItsProbeLine) {
    auto& runner = walker(-17, 2);  // 3 units from the character
    runner.moveFastWhenDetectPlayer = true;
    runner.moveFastMultiple = 2;
    runner.ignoreCheckGroundAhead = true;
    auto& stroller = walker(20, 2);
    stroller.moveFastWhenDetectPlayer = true;
    begin();
    // Half a second at speed 4 uses up 2 of the 3 units, so the runner has not yet reached the
    // character when its velocity is read.
    frames(30);
    EXPECT_NEAR(runner.velocity.x, -4, 0.2f);
    EXPECT_NEAR(stroller.velocity.x, -2, 0.1f);
}

// The stand lasts 20 frames, so isPlaying is still false after 20 and true again after 22.
TEST_F(EnemyAITest, ASurvivorStandsStillForAThirdOfASecondThenWalksOn) {
    auto& w = walker(0, 3);
    w.maxHitToKill = 3;
    begin();
    frames(30);
    w.TakeDamage(1, {5, 2}, &player->sceneObject(), {0, 0, 0});
    float x = w.transform().position().x;
    frames(20);  // 0.33 s
    EXPECT_FALSE(w.isPlaying);
    EXPECT_FLOAT_EQ(w.transform().position().x, x) << "the push moves only a FALLOUT death";
    frames(2);
    EXPECT_TRUE(w.isPlaying);
    frames(10);
    EXPECT_LT(w.transform().position().x, x);
}

// Three walkers die from one hit each and differ only in their dieBehavior: one stays for a second
// with its colliders off, one is thrown up, and one is replaced by its effect at once.
TEST_F(EnemyAITest, TheDeathKindDecidesTheRemoval) {
    SceneObject& boom = prototype("Boom");
    game::SpawnSystemHelper::PreloadObject(&boom, 1);
    auto& plain = walker(0);
    auto& thrown = walker(5);
    thrown.dieBehavior = game::DIEBEHAVIOR::FALLOUT;
    auto& blown = walker(10);
    blown.dieBehavior = game::DIEBEHAVIOR::BLOWUP;
    blown.DestroyEffect = &boom;
    // These refs turn false when the objects are destroyed, which is how the removal is observed.
    Ref<SceneObject> p = &plain.sceneObject(), t = &thrown.sceneObject(), b = &blown.sceneObject();
    begin();
    for (auto* w : {&plain, &thrown, &blown}) w->TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    frames(22);  // the push-back ends, then the death
    EXPECT_FALSE(b) << "blown up at once";
    // An ASSERT, because the following lines go through p and t.
    ASSERT_TRUE(p && t);
    EXPECT_FALSE(p->GetComponent<engine::BoxCollider>()->enabled()) << "its colliders are off";
    float highest = 0;
    // Follows the highest point instead of the last one, since the thrown walker comes down again.
    // After these 45 frames both bodies must still exist; after 20 more, past the full second,
    // both must be gone.
    for (int i = 0; i < 45; ++i) {
        frames(1);
        highest = std::max(highest, t->transform().position().y);
    }
    EXPECT_GT(highest, 0.5f) << "thrown up, through the floor later";
    EXPECT_TRUE(p && t);
    frames(20);  // a second after the death
    EXPECT_FALSE(p);
    EXPECT_FALSE(t);
    EXPECT_EQ(countActive(boom), 1);
}

TEST_F(EnemyAITest, AGoneInstigatorLeavesItsHurtEffectAtTheWalker) {
    SceneObject& spark = prototype("Spark");
    game::SpawnSystemHelper::PreloadObject(&spark, 2);
    auto& w = walker(4);
    w.maxHitToKill = 5;
    w.HurtEffect = &spark;
    begin();
    w.TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    // Goes through every pooled copy of the effect, so the single hit must have activated each of
    // them, and at the walker's x of 4, as there is no instigator to take a position from.
    for (const auto& o : pool->instantiatedObjects.at(game::SpawnSystemHelper::instanceIdOf(spark))) {
        ASSERT_TRUE(o && o->activeSelf());
        EXPECT_NEAR(o->transform().position().x, 4, 1e-4f);
    }
}

// Follows the snail's count of hits: from 3, the first hit leaves 2 and it walks on, the second
// leaves 1 and it hides, and a third in the shell would kill it.
TEST_F(EnemyAITest, TheSnailHidesOneHitBeforeDeathAndComesOutWithItsHitsBack) {
    auto& once = walker<game::MonsterSnail>(0);
    once.healthType = HealthType::Immortal;  // start-up makes every snail count hits
    auto& snail = walker<game::MonsterSnail>(5, 1);
    snail.maxHitToKill = 3;
    // Of the 3 seconds in hiding, the first 2 are spent in Shell and the last in Shake, which the
    // frame counts below step through.
    snail.timeBackToAlive = 3;
    snail.anim = snail.sceneObject().GetComponent<engine::Animator>();
    begin();
    once.TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    EXPECT_TRUE(once.isDead) << "one hit to kill: it never hides";

    snail.TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    // Half a second lets the push-back of the first hit end before the second one arrives.
    frames(30);
    EXPECT_FALSE(snail.isSocking);
    snail.TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    frames(2);
    EXPECT_TRUE(snail.isSocking);
    EXPECT_EQ(snail.anim->currentStateName(), "Shell");
    float x = snail.transform().position().x;
    frames(117);  // 1.98 s in the shell
    EXPECT_EQ(snail.anim->currentStateName(), "Shell");
    EXPECT_FLOAT_EQ(snail.transform().position().x, x) << "still in its shell";
    // Now 122 frames after the hit, just past the 2 second mark.
    frames(3);
    EXPECT_EQ(snail.anim->currentStateName(), "Shake") << "shakes in the last second";
    // That makes 182 frames, just past the 3 seconds, so the snail is out with its full count of
    // hits.
    frames(60);
    EXPECT_FALSE(snail.isSocking);
    EXPECT_EQ(snail.currentHitLeft, 3);
    EXPECT_EQ(snail.anim->currentStateName(), "Walk");

    // Two hits send it back in; one more there kills it.
    snail.TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    frames(30);
    snail.TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    frames(30);
    ASSERT_TRUE(snail.isSocking);
    snail.TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    EXPECT_TRUE(snail.isDead);
}

// Takes the bird through its whole chase by changing the size of its detection area and the place
// of the character.
TEST_F(EnemyAITest, TheBirdLatchesOnHoversAndFollowsAgain) {
    auto& bird = walker<game::BirdAI>(-14);
    bird.gravity = 0;
    bird.chaseSpeed = 4;
    bird.finishDistance = 0.5f;
    bird.transform().setPosition({-14, 3, 0});
    SceneObject& eyes = engine.createObject("Detect", &bird.sceneObject());
    auto* area = eyes.AddComponent<engine::CircleCollider>();
    area->setRadius(2);
    area->isTrigger = true;
    eyes.AddComponent<game::BirdDetectPlayerHelper>()->bird = &bird;
    begin();
    frames(30);
    EXPECT_FALSE(bird.isChasing) << "the character is 6 units away";
    area->setRadius(8);
    frames(3);
    ASSERT_TRUE(bird.isChasing);
    // The area shrinks to almost nothing to show that the chase, once begun, does not depend on
    // still detecting the character.
    area->setRadius(0.1f);
    // Three seconds at speed 4 would cover 12 units, well over the roughly 7 that separate the
    // two.
    frames(180);
    EXPECT_TRUE(bird.isChasing) << "only death clears it";
    Vec2 target = player->transform().position().xy() + Vec2{0, 0.5f};
    Vec2 at = bird.transform().position().xy();
    // The finishDistance of 0.5 plus a small margin for the last step.
    EXPECT_LE(Vec2::distance(at, player->transform().position().xy()), 0.55f) << "within reach";
    frames(30);
    EXPECT_EQ(bird.transform().position().xy(), at) << "hovers";
    player->transform().setPosition({-25, 0, 0});
    // The character has moved 5 units to the left; a second at speed 4 gives up to 4, so more than
    // 3 is asked for.
    frames(60);
    EXPECT_LT(bird.transform().position().x, at.x - 3) << "follows again";
    EXPECT_GT(bird.transform().localScale().x, 0) << "faces the character on its left";
    EXPECT_NEAR(target.y, at.y, 0.55f);
}

// Switches two walkers off in the middle of a timed state, one in its push-back and one in its
// shell, and expects both to walk normally when switched on again.
TEST_F(EnemyAITest, ADeactivationCutsNoWalkerShort) {
    auto& hit = walker(0, 2);
    hit.maxHitToKill = 3;
    auto& snail = walker<game::MonsterSnail>(5, 2);
    // With 2 hits, the first already leaves 1, so the snail hides at once.
    snail.maxHitToKill = 2;
    snail.anim = snail.sceneObject().GetComponent<engine::Animator>();
    begin();
    hit.TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    snail.TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    frames(2);
    ASSERT_TRUE(snail.isSocking);
    // The cast gives both list entries the same pointer type, which the braces need to deduce one.
    for (auto* w : {&hit, static_cast<game::EnemyAI*>(&snail)}) w->sceneObject().SetActive(false);
    frames(10);
    for (auto* w : {&hit, static_cast<game::EnemyAI*>(&snail)}) w->sceneObject().SetActive(true);
    frames(2);
    EXPECT_TRUE(hit.isPlaying) << "the cut push-back does not leave it standing";
    EXPECT_TRUE(snail.isPlaying);
    EXPECT_FALSE(snail.isSocking) << "out of its shell";
    EXPECT_EQ(snail.currentHitLeft, 2);
    EXPECT_EQ(snail.anim->currentStateName(), "Walk");
    float x = snail.transform().position().x;
    frames(30);
    EXPECT_LT(snail.transform().position().x, x) << "and walking";
}

}  // namespace
}  // namespace enemytest
