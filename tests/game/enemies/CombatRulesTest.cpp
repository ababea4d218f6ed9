// The content check's combat rules on small hand-built templates.
#include <gtest/gtest.h>

#include "engine/content/ContentRules.hpp"
#include "game/enemies/BirdDetectPlayerHelper.hpp"
#include "game/enemies/EnemyAI.hpp"
#include "game/enemies/EnemyHitAndHide.hpp"
#include "game/enemies/EnemyJumping.hpp"
#include "game/enemies/EnemyRangeAttack.hpp"
#include "game/enemies/EnemySpider.hpp"
#include "game/enemies/SmartEnemyGrounded.hpp"
#include "game/pickups/ScrollItem.hpp"
#include "game/player/MeleeAttack.hpp"
#include "game/player/SimpleProjectile.hpp"
#include "support/EngineTest.hpp"

namespace game {
namespace {

class CombatRulesTest : public testsupport::EngineTest {
public:
    engine::SceneObject& proto(const char* name, const char* layer = "Default") {
        engine::SceneObject& o = engine.createObject(name, nullptr, &engine.templateScene());
        o.layer = engine::ProjectSettings::active().layer(layer);
        return o;
    }
    std::vector<std::string> check(std::vector<const engine::SceneObject*> roots) {
        std::vector<std::string> errors;
        engine::ContentRules::runAll({"Templates/Test.json", "Test", std::move(roots)}, errors);
        return errors;
    }
    static bool mentions(const std::vector<std::string>& errors, const std::string& text) {
        for (const auto& e : errors)
            if (e.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(CombatRulesTest, NamesEachFaultWithItsFile) {
    auto& dart = proto("Dart", "Projectile");
    dart.AddComponent<SimpleProjectile>()->LayerCollision = engine::ProjectSettings::active().mask({"Projectile", "Ground"});
    auto& hero = proto("Hero", "Player");
    hero.AddComponent<MeleeAttack>()->CollisionMask = engine::ProjectSettings::active().mask({"Player"});
    auto& plain = proto("Plain");
    auto& shooter = proto("Shooter", "Enemies");
    shooter.AddComponent<SmartEnemyGrounded>()->attackType = ATTACKTYPE::MELEE;
    shooter.AddComponent<EnemyRangeAttack>()->bullet = &plain;
    auto& level = proto("Level");
    for (int id : {1, 1, 4}) engine.createObject("Scroll", &level).AddComponent<ScrollItem>()->ID = id;

    const auto errors = check({&dart, &hero, &shooter, &level});
    EXPECT_TRUE(mentions(errors, "Templates/Test.json: Projectile on \"Dart\": LayerCollision holds the dart's own layer"));
    EXPECT_TRUE(mentions(errors, "MeleeAttack on \"Hero\": CollisionMask holds the carrier's own layer"));
    EXPECT_TRUE(mentions(errors, "SmartEnemyGrounded on \"Shooter\": its attackType's module is not on the object"));
    EXPECT_TRUE(mentions(errors, "EnemyRangeAttack on \"Shooter\": bullet \"Plain\" has no Projectile"));
    EXPECT_TRUE(mentions(errors, "ID 1 is used twice"));
    EXPECT_TRUE(mentions(errors, "ID 4 is not 1 to 3"));

    auto& fine = proto("Fine", "Projectile");
    fine.AddComponent<SimpleProjectile>()->LayerCollision = engine::ProjectSettings::active().mask({"Ground"});
    EXPECT_TRUE(check({&fine}).empty());
}

TEST_F(CombatRulesTest, WalkersHoppersPopUpsAndSpidersHaveWhatTheyNeed) {
    auto& plain = proto("Plain");
    auto& gunner = proto("Gunner", "Enemies");
    auto* w = gunner.AddComponent<EnemyAI>();
    w->isUseProjectile = true;
    w->projectile = &plain;
    w->shootableLayer = engine::ProjectSettings::active().mask({"Player", "Enemies"});
    auto& pop = proto("Pop", "Enemies");
    pop.AddComponent<EnemyHitAndHide>();
    auto& hopper = proto("Hopper", "Enemies");
    hopper.AddComponent<EnemyJumping>();
    auto& spider = proto("Spider", "Enemies");
    auto* s = spider.AddComponent<EnemySpider>();
    s->attackType = EnemySpider::AttackType::DetectPlayer;
    s->speedUp = 0;
    auto& eyes = proto("Eyes");
    eyes.AddComponent<BirdDetectPlayerHelper>();

    const auto errors = check({&gunner, &pop, &hopper, &spider, &eyes});
    for (const char* text : {"EnemyAI on \"Gunner\": projectile \"Plain\" has no Projectile",
                             "EnemyAI on \"Gunner\": isUseProjectile is set but PointSpawn is not",
                             "EnemyAI on \"Gunner\": shootableLayer holds the walker's own layer",
                             "EnemyHitAndHide on \"Pop\": projectile is not set",
                             "EnemyHitAndHide on \"Pop\": no CheckTargetHelper", "EnemyHitAndHide on \"Pop\": no clip of its animator calls AnimThrow",
                             "EnemyJumping on \"Hopper\": no clip of its animator calls AnimJump",
                             "EnemySpider on \"Spider\": speedDown and speedUp must be above 0",
                             "EnemySpider on \"Spider\": DetectPlayer needs a CheckTargetHelper",
                             "BirdDetectPlayerHelper on \"Eyes\": bird is not set"})
        EXPECT_TRUE(mentions(errors, text)) << text;
    EXPECT_EQ(errors.size(), 10u);
}

}  // namespace
}  // namespace game
