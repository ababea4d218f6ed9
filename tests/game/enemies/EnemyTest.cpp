// The enemy base: damage arithmetic, status effects, death paths, the player probe and drops.
#include <gtest/gtest.h>

#include <climits>

#include "game/enemies/EnemySpawnItem.hpp"
#include "game/enemies/EnemyWorld.hpp"
#include "game/enemies/HealthBarEnemyNew.hpp"
#include "game/pickups/ItemType.hpp"

namespace enemytest {
namespace {

using game::BulletFeature;
using game::ENEMYEFFECT;
using game::ENEMYSTATE;

// Adds nothing to the level of its base but a shorter template helper. Each test builds its own
// enemies, runs one frame for their start-up, then drives them directly through their public
// methods.
class EnemyTest : public EnemyWorld {
public:
    // Hides the base's two-argument version. The object goes into the template scene, so searches
    // for live objects are meant to meet its copies, and its layer stays as createObject gives it.
    SceneObject& prototype(const char* name) {
        SceneObject& t = engine.createObject(name, nullptr, &engine.templateScene());
        return t;
    }
};

// Each row gets its own enemy, so damage from one row can't carry into the next, and each starts
// from the 100 health asserted below.
TEST_F(EnemyTest, DamageIsTruncatedSaturatedAndNeverHeals) {
    struct Case {
        const char* what;
        float perFrame;  // burning damage per frame, for 4 frames
        double hit;      // one full-form hit
        int left;
    };
    // The fraction is cut at each call, not on the total: 1.9 four times takes 1 + 1 + 1 + 1 and
    // leaves 96, where a running sum of 7.6 would take 7. 2^31 is one more than an int can hold,
    // so it becomes INT_MAX, and 100 - INT_MAX still fits in an int.
    const std::vector<Case> cases = {
        {"0.5 a frame never lowers health", 0.5f, 0, 100},
        {"1.9 a frame removes 1 each frame", 1.9f, 0, 96},
        {"a hit of 2.7 removes 2", 0, 2.7, 98},
        {"a negative hit heals nothing", 0, -40, 100},
        {"NaN is 0", 0, std::nan(""), 100},
        {"2^31 kills without wrapping", 0, 2147483648.0, 100 - INT_MAX},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& e = enemy<game::Enemy>(x += 3);
        // The last row kills and e is read afterwards. A BLOWUP or BOMBER death removes the object
        // at once, which would leave e dangling, so both are ruled out here.
        e.dieBehavior = game::DIEBEHAVIOR::NORMAL;
        e.attackType = game::ATTACKTYPE::NONE;
        frames(1);
        ASSERT_EQ(e.currentHealth, 100);
        for (int i = 0; i < 4 && c.perFrame > 0; ++i) e.CheckDamagePerFrame(c.perFrame);
        // Rows with hit 0 send no hit at all, so the health they leave is due to the burn calls
        // alone.
        if (c.hit != 0 || std::isnan(c.hit)) e.TakeDamage(static_cast<float>(c.hit), {0, 0}, nullptr, {0, 0}, BulletFeature::Normal);
        EXPECT_EQ(e.currentHealth, c.left);
        EXPECT_EQ(e.isDead, c.left <= 0);
    }
}

// The steps build on each other: each effect is applied while the one before is still running, so
// their order is part of the test.
TEST_F(EnemyTest, OneStatusEffectAtATime) {
    auto& e = enemy<game::Enemy>(0);
    frames(1);
    e.Burning(0.5f, nullptr);
    e.Burning(3.0f, nullptr);
    EXPECT_EQ(e.enemyEffect, ENEMYEFFECT::BURNING);
    EXPECT_FLOAT_EQ(e.damageBurningPerFrame, 0.5f) << "a second burn keeps the first";
    e.Freeze(nullptr);
    EXPECT_EQ(e.enemyEffect, ENEMYEFFECT::FREEZE) << "a freeze ends the burn";
    // The freeze works by switching the animator off, so whatever ends the freeze has to switch it
    // on again, as the burn does below.
    EXPECT_FALSE(e.anim->enabled());
    e.Burning(1, nullptr);
    EXPECT_EQ(e.enemyEffect, ENEMYEFFECT::BURNING) << "a burn ends the freeze";
    EXPECT_TRUE(e.anim->enabled());
    e.Shoking(2.0f, nullptr);
    EXPECT_EQ(e.enemyEffect, ENEMYEFFECT::SHOKING);
    EXPECT_FLOAT_EQ(e.damageShockingPerFrame, 2);
    e.currentHealth = 1000000;  // outlive 2 s of shock damage, so the enemy is still here to read
    // At 60 frames a second this is about 2.08 s, five frames past the end of the shock.
    frames(125);  // timeShocking 2 s
    EXPECT_EQ(e.enemyEffect, ENEMYEFFECT::NONE);

    auto& quick = enemy<game::Enemy>(5);
    // Set before the first frame, so the value is in place by the time the enemy starts and is
    // frozen.
    quick.timeFreeze = 1;
    frames(1);
    quick.Freeze(nullptr);
    frames(1);
    EXPECT_EQ(quick.enemyEffect, ENEMYEFFECT::NONE) << "timeFreeze 1 thaws on the next frame";
}

// A death either leaves a body, with its effect and one drop, or removes the object inside
// TakeDamage. The rows show that any one of die behaviour, attack type or bullet is enough to
// choose the second path.
TEST_F(EnemyTest, DeathPathsByDieBehaviourAttackTypeAndBullet) {
    SceneObject& corpseFx = prototype("DieFx");
    SceneObject& coin = prototype("Coin");
    coin.AddComponent<engine::BoxCollider>();
    coin.AddComponent<game::ItemType>();
    struct Case {
        const char* what;
        game::DIEBEHAVIOR die;
        game::ATTACKTYPE attack;
        BulletFeature bullet;
        bool removedAtOnce;
    };
    const std::vector<Case> cases = {
        {"a normal death", game::DIEBEHAVIOR::NORMAL, game::ATTACKTYPE::RANGE, BulletFeature::Normal, false},
        {"a fall out", game::DIEBEHAVIOR::FALLOUT, game::ATTACKTYPE::MELEE, BulletFeature::Normal, false},
        {"BLOWUP", game::DIEBEHAVIOR::BLOWUP, game::ATTACKTYPE::RANGE, BulletFeature::Normal, true},
        {"a bomber", game::DIEBEHAVIOR::NORMAL, game::ATTACKTYPE::BOMBER, BulletFeature::Normal, true},
        {"an explosive hit", game::DIEBEHAVIOR::NORMAL, game::ATTACKTYPE::RANGE, BulletFeature::Explosion, true},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& e = enemy<game::Enemy>(x += 4);
        e.dieBehavior = c.die;
        e.attackType = c.attack;
        e.dieFX = &corpseFx;
        // With the random roll off and one coin in the forced list, a drop is exactly one coin.
        // useForceSpawnItem keeps its default, and the single drop expected below depends on that
        // being on.
        auto* drops = e.sceneObject().AddComponent<game::EnemySpawnItem>();
        drops->useSpawn = false;
        drops->forceSpawnRandomItem = {&coin};
        // Taken before the hit because e can't be asked whether it still exists; the Ref turns
        // empty when the object is removed.
        Ref<SceneObject> body = &e.sceneObject();
        frames(1);
        // Coins of earlier rows may still lie about, so only the difference is compared.
        size_t before = engine.FindObjectsOfType<game::ItemType>().size();
        e.TakeDamage(500.0f, {0, 0}, nullptr, {0, 0}, c.bullet);
        EXPECT_TRUE(e.isDead);
        EXPECT_EQ(!body, c.removedAtOnce);
        size_t drops_made = engine.FindObjectsOfType<game::ItemType>().size() - before;
        EXPECT_EQ(drops_made, c.removedAtOnce ? 0u : 1u) << "a blow-up drops nothing from Die";
        // Only here may e be read: in the other rows its object is already gone.
        if (!c.removedAtOnce) {
            EXPECT_EQ(e.enemyState, ENEMYSTATE::DEATH);
            EXPECT_NE(engine.Find("DieFx"), nullptr);
            // Cleared so that the next row's search can't be satisfied by this row's effect.
            engine.Destroy(engine.Find("DieFx"));
        }
        // The one fall-out row is also one that keeps its body, so reading e is still valid. It is
        // thrown straight up and its mover stops handling physics.
        if (c.die == game::DIEBEHAVIOR::FALLOUT) {
            EXPECT_EQ(e.velocity, (Vec3{0, 8, 0}));
            EXPECT_FALSE(e.controller->HandlePhysic);
        }
        frames(1);
    }
}

// A pending routine and two level broadcasts each get a chance to overwrite the state after death;
// none may bring the enemy back.
TEST_F(EnemyTest, ADeadEnemyStaysDeadThroughBroadcastsAndRoutines) {
    auto& e = enemy<game::Enemy>(0);
    e.hitBehavior = game::HITBEHAVIOR::ChasePlayer;
    e.attackType = game::ATTACKTYPE::NONE;
    frames(1);
    e.TakeDamage(10, {0, 0}, nullptr, {0, 0, 0});  // notices the player: the chase pause starts
    e.TakeDamage(500, {0, 0}, nullptr, {0, 0, 0});
    ASSERT_EQ(e.enemyState, ENEMYSTATE::DEATH);
    e.IOnRespawn();
    e.IGameOver();
    // One second, for the chase pause begun before the death to run on if it were still alive.
    frames(60);
    EXPECT_EQ(e.enemyState, ENEMYSTATE::DEATH);
    EXPECT_FALSE(e.isPlaying);
}

TEST_F(EnemyTest, TheHealthBarIsHiddenUntilTheFirstHitAndShowsFloatFractions) {
    auto& e = enemy<game::Enemy>(0);
    // Must precede the first frame, so that the enemy starts with 3 and the first hit leaves 2 of
    // 3.
    e.health = 3;
    frames(1);
    auto* bar = e.healthBar.get();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->barImage->color.a, 0);
    e.TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    EXPECT_GT(bar->barImage->color.a, 0.9f);
    EXPECT_NEAR(bar->healthBar->transform().localScale().x, 2.0f / 3, 1e-6);
    EXPECT_FLOAT_EQ(game::HealthBarEnemyNew::Fraction(5, 0), 0) << "no maximum shows empty";
    // The next hit takes 5 from the remaining 2, so the bar goes in that call and must be watched
    // through a Ref, not through bar.
    Ref<SceneObject> barObject = &bar->sceneObject();
    e.TakeDamage(5, {0, 0}, nullptr, {0, 0, 0});
    EXPECT_FALSE(barObject) << "at 0 the bar removes itself";
}

// From (0, 5) with distance 4 and width 2, the fan ends at x 4 between y 5 + 1 = 6 and y 5 - 1 =
// 4. No checkPoint is set, so the rays start at the object itself.
TEST_F(EnemyTest, TheLookAheadProbeCastsItsFan) {
    SceneObject& o = placed("Eye", {0, 5}, "Default");
    auto* p = o.AddComponent<game::CheckTargetHelper>();
    p->targetLayer = mask({"Player"});
    p->detectDistance = 4;
    p->width = 2;
    auto target = [&](Vec2 at) -> SceneObject& {
        SceneObject& t = placed("Target", at, "Player");
        // Small enough that only a ray ending within about 0.1 of the spot meets it, so each
        // target stands for one edge of the fan.
        t.AddComponent<engine::BoxCollider>()->setSize({0.2f, 0.2f});
        return t;
    };
    SceneObject& top = target({4, 6});      // at limitUp
    SceneObject& bottom = target({4, 4});  // at the lowest line's end
    struct Case {
        int lines;
        SceneObject* seen;
    };
    // Line count 0 still casts the top ray. With 5 both targets lie on the fan and the bottom one
    // is the answer; a negative count finds nothing.
    for (const Case& c : std::vector<Case>{{0, &top}, {5, &bottom}, {-1, nullptr}}) {
        SCOPED_TRACE(c.lines);
        p->numberLineCheck = c.lines;
        EXPECT_EQ(p->CheckTarget(1), c.seen);
        EXPECT_EQ(p->limitUp, (Vec3{4, 6, 0}));
    }
    // The character of the level stands at x -20, far beyond the 4 units the probe reaches.
    EXPECT_EQ(p->CheckTarget(-1), nullptr) << "nothing on the left";
}

TEST_F(EnemyTest, DropsRollAndForceAsSet) {
    SceneObject& coin = prototype("Coin");
    coin.AddComponent<engine::BoxCollider>();
    coin.AddComponent<game::ItemType>();
    auto clip = combattest::tone("Drop");
    struct Case {
        const char* what;
        bool useSpawn, useForce, randomList, forceList;
        size_t items;
        int sounds;
    };
    // The third row makes 3 random coins plus 1 forced, 4 in all, yet one sound: it belongs to the
    // call and not to the item. The second row shows it plays even when nothing is made.
    const std::vector<Case> cases = {
        {"both off: nothing, silent", false, false, true, true, 0, 0},
        {"random on, empty list: nothing, with the sound", true, false, false, false, 0, 1},
        {"random always, and the forced one", true, true, true, true, 4, 1},
        {"forced only", false, true, true, true, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject& owner = placed("Box", {3, 3}, "Default");
        auto* d = owner.AddComponent<game::EnemySpawnItem>();
        d->useSpawn = c.useSpawn;
        d->useForceSpawnItem = c.useForce;
        // Above 1, so the random roll can't fail and the counts are exact.
        d->chanceSpawn = 1.1f;
        d->spawnNumber = 3;
        if (c.randomList) d->randomChanceItem = {&coin};
        if (c.forceList) d->forceSpawnRandomItem = {&coin};
        d->sound = clip;
        size_t before = engine.FindObjectsOfType<game::ItemType>().size();
        int soundsBefore = 0;
        for (const auto& play : engine::AudioSystem::of(engine).plays()) soundsBefore += play.clip == "Drop";
        d->SpawnItem();
        auto made = engine.FindObjectsOfType<game::ItemType>();
        EXPECT_EQ(made.size() - before, c.items);
        // The play log keeps growing over the rows, so the count starts at minus the earlier
        // plays: with 1 before and 2 now, -1 + 2 = 1.
        int sounds = -soundsBefore;
        for (const auto& play : engine::AudioSystem::of(engine).plays()) sounds += play.clip == "Drop";
        EXPECT_EQ(sounds, c.sounds);
        // Destroying what was made also resets the next row's count. The position is one unit
        // above the owner at (3, 3).
        for (auto* item : made) {
            EXPECT_TRUE(item->gravity) << "drops are thrown";
            EXPECT_EQ(item->forceSpawn, (Vec2{0, 3}));
            EXPECT_EQ(item->transform().position(), (Vec3{3, 4, 0}));
            engine.Destroy(&item->sceneObject());
        }
        engine.Destroy(&owner);
    }
}

}  // namespace
}  // namespace enemytest
