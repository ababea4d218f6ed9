// The content check's combat rules on small hand-built templates.
#include <gtest/gtest.h>

#include "engine/content/ContentRules.hpp"
#include "game/enemies/EnemyRangeAttack.hpp"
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

}  // namespace
}  // namespace game
