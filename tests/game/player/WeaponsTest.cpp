// The character's melee combo and darts, on a real character in a small level.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.hpp"
#include "game/common/SpawnSystemHelper.hpp"
#include "game/core/DefaultValue.hpp"
#include "game/player/CombatWorld.hpp"
#include "game/player/MeleeAttack.hpp"
#include "game/player/PlayerWorld.hpp"
#include "game/player/RangeAttack.hpp"

namespace playertest {
namespace {

using combattest::Dummy;

// Puts a melee and a range attack on a real character standing on a floor, then calls the weapons
// directly and checks stock, direction and damage. A test calls begin() first, which fills the
// dart pools and starts the level; whatever the weapons read at start-up must be stored before
// that. Thrown darts are found through flying(), which reads the pool, usually one frame after the
// throw. Ammunition and upgrades live in GlobalValue, while the settings store is a fresh one in
// memory for each fixture.
class WeaponsTest : public PlayerWorld {
public:
    WeaponsTest() {
        solid("Floor", {-50, -1}, {100, 1});
        player = &spawn({0, 0});
        engine.beginBatch();
        pool = engine.createObject("Pool").AddComponent<game::SpawnSystemHelper>();
        engine.createObject("Sound").AddComponent<game::SoundManager>();
        engine.endBatch();
        // Relies on spawn() having run, since that creates the GameManager behind Instance.
        game::GameManager::Instance->enemyLayer = mask({"Enemies"});

        // Templates live in the template scene, apart from the level, so they are neither hit nor
        // counted; the pool hands out copies.
        SceneObject& t = engine.createObject("Dart", nullptr, &engine.templateScene());
        t.layer = engine::ProjectSettings::active().layer("Projectile");
        t.AddComponent<engine::BoxCollider>()->isTrigger = true;
        t.AddComponent<game::SimpleProjectile>()->LayerCollision = mask({"Ground", "Enemies"});
        dartT = &t;
        SceneObject& shot = engine.createObject("Shot", nullptr, &engine.templateScene());
        // Being on Enemies puts the shot within the melee CollisionMask, so a strike can find it,
        // although its own reach is Ground and Player.
        shot.layer = engine::ProjectSettings::active().layer("Enemies");
        shot.AddComponent<engine::BoxCollider>()->setSize({0.3f, 0.1f});
        shot.AddComponent<game::SimpleProjectile>()->LayerCollision = mask({"Ground", "Player"});
        shotT = &shot;

        SceneObject& hand = engine.createObject("FirePoint", &player->sceneObject());
        // Both weapons share this point, 0.4 ahead of the feet and 0.5 up. Tests that aim at the
        // strike add the same {0.4, 0.5} to the character's position.
        hand.transform().setLocalPosition({0.4f, 0.5f, 0});
        range = player->sceneObject().AddComponent<game::RangeAttack>();
        range->FirePoint = &hand;
        range->Projectile = dartT;
        range->ProjectilePower = dartT;
        range->fireRate = 0.5f;
        melee = player->sceneObject().AddComponent<game::MeleeAttack>();
        melee->CollisionMask = mask({"Ground", "Enemies"});
        melee->MeleePoint = &hand;
        melee->areaSize = 0.6f;
        melee->damageToGive = 30;
        player->allowMeleeAttack = true;
        player->allowRangeAttack = true;
    }
    static engine::LayerMask mask(std::initializer_list<std::string_view> names) {
        return engine::ProjectSettings::active().mask(names);
    }
    // Filling the pools comes before any call of flying(), whose at() throws for a template
    // without a pool. Eight darts are enough for the largest throw here, the power fan of five.
    void begin() {
        game::SpawnSystemHelper::PreloadObject(dartT, 8);
        game::SpawnSystemHelper::PreloadObject(shotT, 2);
        start();
    }
    // Keeps the order of the pool, which the fan test relies on when it compares directions one by
    // one. Entries whose object has been destroyed are skipped.
    std::vector<game::SimpleProjectile*> flying() {
        std::vector<game::SimpleProjectile*> out;
        for (const auto& o : pool->instantiatedObjects.at(game::SpawnSystemHelper::instanceIdOf(*dartT)))
            if (o && o->activeSelf()) out.push_back(o->GetComponent<game::SimpleProjectile>());
        return out;
    }
    Dummy& dummy(const char* name, Vec2 at) {
        SceneObject& o = placed(name, at, "Enemies");
        o.AddComponent<engine::BoxCollider>()->setSize({0.3f, 0.3f});
        return *o.AddComponent<Dummy>();
    }

    game::Player* player = nullptr;
    game::SpawnSystemHelper* pool = nullptr;
    game::RangeAttack* range = nullptr;
    game::MeleeAttack* melee = nullptr;
    SceneObject* dartT = nullptr;
    SceneObject* shotT = nullptr;
};

TEST_F(WeaponsTest, TheComboStepsOneTwoTwoUntilTheSwingEnds) {
    begin();
    std::vector<int> steps;
    for (int i = 0; i < 3; ++i) {
        // No frame runs between the presses, so the swing has no time to end: the step goes from 1
        // to 2 and then stays at 2 until ComboEnd, after which the next press is 1 again.
        player->MeleeAttack();
        steps.push_back(melee->currentCombo);
    }
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 2}));
    melee->ComboEnd();
    player->MeleeAttack();
    EXPECT_EQ(melee->currentCombo, 1);
}

TEST_F(WeaponsTest, OneStrikeHitsTheFirstDamageableThingAndSendsDartsBack) {
    begin();
    // The centre of the strike; the wall, the shot and both dummies are placed on or within 0.1 of
    // it, well inside the 0.6 area.
    const Vec2 at = player->transform().position().xy() + Vec2{0.4f, 0.5f};
    struct Case {
        const char* what;
        bool multiDamage, dartFirst;
        std::vector<int> damage;
    };
    // A wall takes no damage, so the strike goes on to A, which gets 30, and stops before B. A
    // shot does count as struck, so with multiDamage off neither dummy is hurt. With it on, the
    // shot is turned back and both dummies still get 30.
    for (const Case& c : std::vector<Case>{{"a wall listed first does not use up the strike", false, false, {30, 0}},
                                           {"a dart listed first does", false, true, {0, 0}},
                                           {"multiDamage strikes all", true, true, {30, 30}}}) {
        SCOPED_TRACE(c.what);
        SceneObject& wall = solid("Wall", at - Vec2{0.1f, 0.1f}, {0.2f, 0.2f});
        game::SimpleProjectile* dart = nullptr;
        if (c.dartFirst) {
            // Taken from the pool switched off, so that position, owner and speed are set before
            // it goes live. It is activated before the dummies are made, so that the strike finds
            // it first.
            SceneObject* o = game::SpawnSystemHelper::GetNextObject(shotT, false).get();
            o->transform().setPosition({at.x, at.y, 0});
            dart = o->GetComponent<game::SimpleProjectile>();
            // The wall serves as an owner that can be told apart from the character, to show that
            // deflecting does not hand the shot over. Speed 4 becomes -4 with the direction left
            // alone.
            dart->Initialize(&wall, {-1, 0}, {0, 0}, false, false, 5, 4);
            o->SetActive(true);
        }
        Dummy& a = dummy("A", at);
        Dummy& b = dummy("B", at + Vec2{0.1f, 0});
        melee->multiDamage = c.multiDamage;
        melee->Check4Hit();
        EXPECT_EQ(a.total(), c.damage[0]);
        EXPECT_EQ(b.total(), c.damage[1]);
        if (dart) {
            EXPECT_FLOAT_EQ(dart->Speed, -4) << "deflected, not damaged";
            EXPECT_FALSE(dart->isDestroy);
            EXPECT_TRUE(dart->LayerCollision.contains(engine::ProjectSettings::active().layer("Enemies")));
            EXPECT_EQ(dart->Owner().get(), &wall) << "the owner stays";
            // The shot would otherwise fly on into the next case, and its owner is about to be
            // destroyed.
            dart->sceneObject().SetActive(false);
        }
        engine.Destroy(&wall);
        engine.Destroy(&a.sceneObject());
        engine.Destroy(&b.sceneObject());
        // The cases share one spot, so a frame is run after the removals before the next set is
        // built there.
        frames(1);
    }
}

TEST_F(WeaponsTest, ADeflectedShotHitsEnemiesAndItsNextLifeIsPlainAgain) {
    begin();
    SceneObject* o = game::SpawnSystemHelper::GetNextObject(shotT, false).get();
    const Vec2 at = player->transform().position().xy() + Vec2{0.4f, 0.5f};
    o->transform().setPosition({at.x, at.y, 0});
    auto* shot = o->GetComponent<game::SimpleProjectile>();
    shot->Initialize(o, {-1, 0}, {0, 0}, false, false, 5, 6);
    o->SetActive(true);
    // Two units away is beyond the strike, so the 30 of the melee hit cannot reach it and the
    // total of 5 comes from the shot alone. At 6 units/s the 30 frames cover 3 units, enough to
    // get there.
    Dummy& enemy = dummy("Enemy", at + Vec2{2, 0});
    melee->Check4Hit();
    frames(30);
    EXPECT_EQ(enemy.total(), 5) << "flew back along its own axis into the enemy";
    // Starting the same object again must undo the deflection: the template's reach returns and
    // the speed is positive.
    shot->Initialize(o, {-1, 0}, {0, 0}, false, false, 5, 6);
    EXPECT_EQ(shot->LayerCollision, mask({"Ground", "Player"}));
    EXPECT_FLOAT_EQ(shot->Speed, 6);
}

TEST_F(WeaponsTest, TheStockAndTheRateAreTakenAtThePress) {
    begin();
    game::GlobalValue::Bullets(4);
    std::vector<bool> fired;
    // Presses fall at 0, 0.3 and 0.6 s. The second is refused and takes no dart; the third passes
    // because the wait still counts from the first, not from the refused one. Two throws out of a
    // stock of 4 leave 2.
    for (int i = 0; i < 3; ++i) {
        fired.push_back(range->Fire(false));
        frames(18);  // 0.3 s
    }
    EXPECT_EQ(fired, (std::vector<bool>{true, false, true})) << "fireRate 0.5: a press 0.3 s later costs nothing";
    EXPECT_EQ(game::GlobalValue::Bullets(), 2);

    game::GlobalValue::Bullets(1);
    range->normalSpeadBullet = 3;
    // 31 frames are 0.517 s, just over the fire rate, so a refusal after this wait can only be
    // about the stock.
    frames(31);
    // Earlier darts may still be in the air; switching them off makes the count below that of the
    // new throw alone.
    for (auto* d : flying()) d->sceneObject().SetActive(false);
    ASSERT_TRUE(range->Fire(false));
    frames(1);
    EXPECT_EQ(flying().size(), 3u) << "one dart in stock throws a spread of three";
    EXPECT_EQ(game::GlobalValue::Bullets(), 0);
    frames(31);
    EXPECT_FALSE(range->Fire(false)) << "no darts left";

    game::GameManager::Instance->hideGUI = true;
    // Follows the refusal with no wait and an empty stock: a refused press does not start the rate
    // again.
    EXPECT_TRUE(range->Fire(false)) << "hidden counters never refuse";
    game::GameManager::Instance->hideGUI = false;

    auto* defaults = engine.createObject("Defaults").AddComponent<game::DefaultValue>();
    defaults->defaultBulletMax = true;
    game::GlobalValue::Bullets(0);
    frames(31);
    EXPECT_TRUE(range->Fire(false));
    // The default of -7 tells a missing entry from a stored 0, so this shows that the entry is
    // there and still holds 0 after the throw.
    EXPECT_EQ(engine::settings().getInt("Bullets", -7), 0) << "unlimited darts never touch the store";
}

TEST_F(WeaponsTest, PowerDartsFanOutAndLeaveAwayFromTheWall) {
    begin();
    game::GlobalValue::powerBullet(1);
    ASSERT_TRUE(range->Fire(true));
    frames(1);
    std::vector<float> fan;
    for (auto* d : flying()) fan.push_back(d->Direction().y);
    ASSERT_EQ(fan.size(), 5u);
    // The middle dart comes first, then pairs further out in steps of 0.1, up then down. One power
    // dart in stock pays for the five.
    const std::vector<float> expected{0, 0.1f, -0.1f, 0.2f, -0.2f};
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(fan[i], expected[i], 1e-6) << i;
    EXPECT_EQ(game::GlobalValue::powerBullet(), 0);

    struct Case {
        const char* what;
        float scaleX;
        bool inverse, sliding;
        float directionX;
    };
    // The sign of the x scale gives the facing, and inverseDirection or a wall slide turns it
    // round: scale 1 while sliding gives -1, away from the wall.
    for (const Case& c : std::vector<Case>{{"facing right", 1, false, false, 1},
                                           {"facing left", -1, false, false, -1},
                                           {"thrown backwards", 1, true, false, -1},
                                           {"wall sliding on a wall to the right", 1, false, true, -1}}) {
        SCOPED_TRACE(c.what);
        for (auto* d : flying()) d->sceneObject().SetActive(false);
        Vec3 s = player->transform().localScale();
        player->transform().setLocalScale({c.scaleX, s.y, s.z});
        range->inverseDirection = c.inverse;
        game::GlobalValue::Bullets(5);
        // The previous case has just thrown, so the fire rate has to run out first. This also has
        // to come before wallSliding is set, because the frames would let the character overwrite
        // it.
        frames(31);
        player->wallSliding = c.sliding;  // until the character's next wall check
        ASSERT_TRUE(range->Fire(false));
        frames(1);
        auto darts = flying();
        ASSERT_EQ(darts.size(), 1u);
        EXPECT_FLOAT_EQ(darts[0]->Direction().x, c.directionX);
        if (c.sliding) {
            // While sliding, the dart starts close to the character's own x instead of at the fire
            // point 0.4 towards the wall, where it could begin inside the wall.
            EXPECT_NEAR(darts[0]->lastPosition.x, player->transform().position().x, 0.2f);
        }
    }
}

TEST_F(WeaponsTest, UpgradeBonusesAreTruncated) {
    // Stored before begin(), because the weapons take their bonuses during start-up. 2.9 is cut to
    // 2, not rounded to 3, and 1e12 lies beyond the int range and is held at its maximum.
    game::GlobalValue::UpgradeItemPower("dart", 2.9f);
    game::GlobalValue::UpgradeItemPower("sword", 1e12f);
    begin();
    EXPECT_EQ(range->extraDamage, 2);
    EXPECT_EQ(melee->extraDamage, std::numeric_limits<int>::max()) << "a huge stored upgrade saturates";
    Dummy& enemy = dummy("Enemy", player->transform().position().xy() + Vec2{0.4f, 0.5f});
    melee->Check4Hit();
    // The base damage of 30 on top of a bonus already at the int maximum would overflow; the sum
    // has to stay at the maximum instead of turning negative.
    EXPECT_EQ(enemy.total(), std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace playertest
