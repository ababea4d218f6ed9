// The content check's combat rules on small hand-built templates.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/anim/Animator.hpp"
#include "engine/content/ContentChecker.hpp"
#include "engine/content/ContentRules.hpp"
#include "game/enemies/BirdDetectPlayerHelper.hpp"
#include "game/enemies/DetectMonsterFalling.hpp"
#include "game/enemies/EnemyAI.hpp"
#include "game/enemies/EnemyGrounded.hpp"
#include "game/enemies/EnemyHitAndHide.hpp"
#include "game/enemies/EnemyJumping.hpp"
#include "game/enemies/EnemyRangeAttack.hpp"
#include "game/enemies/EnemySpider.hpp"
#include "game/enemies/FallingProjectileBullet.hpp"
#include "game/enemies/MonsterFishDetect.hpp"
#include "game/enemies/MonsterIV.hpp"
#include "game/enemies/PathedProjectile.hpp"
#include "game/enemies/PathedProjectileSpawner.hpp"
#include "game/enemies/SmartProjectileAttack.hpp"
#include "game/enemies/SmartEnemyGrounded.hpp"
#include "game/pickups/ScrollItem.hpp"
#include "game/player/ArrowProjectile.hpp"
#include "game/player/Grenade.hpp"
#include "game/player/MeleeAttack.hpp"
#include "game/player/SimpleProjectile.hpp"
#include "support/EngineTest.hpp"
#include "support/TempAssetRoot.hpp"

namespace game {
namespace {

// Builds templates in memory and runs the content rules on them directly, so a test needs no JSON
// unless it is about file names and paths.
class CombatRulesTest : public testsupport::EngineTest {
public:
    // Creates the object in the engine's template scene instead of the active one. The layer is
    // looked up by name in the active project settings, because several rules compare an object's
    // own layer with a mask.
    engine::SceneObject& proto(const char* name, const char* layer = "Default") {
        engine::SceneObject& o = engine.createObject(name, nullptr, &engine.templateScene());
        o.layer = engine::ProjectSettings::active().layer(layer);
        return o;
    }
    // Runs every registered rule over the given roots under the made-up file name
    // Templates/Test.json, which is what the messages then start with. Only the roots passed here
    // are checked as content; a template that is merely referenced, like Plain in the tests below,
    // shows up only through the field that points at it.
    std::vector<std::string> check(std::vector<const engine::SceneObject*> roots) {
        std::vector<std::string> errors;
        engine::ContentRules::runAll({"Templates/Test.json", "Test", std::move(roots)}, errors);
        return errors;
    }
    // Looks for a part of a message, so a test can quote just the words that matter and need not
    // know the order of the errors.
    static bool mentions(const std::vector<std::string>& errors, const std::string& text) {
        for (const auto& e : errors)
            if (e.find(text) != std::string::npos) return true;
        return false;
    }
};

// Each template here breaks one or two rules on purpose, and the last one breaks none, which shows
// that the rules stay silent on sound content.
TEST_F(CombatRulesTest, NamesEachFaultWithItsFile) {
    auto& dart = proto("Dart", "Projectile");
    // The dart sits on the Projectile layer and its mask includes Projectile, so it could collide
    // with its own kind. The corrected dart at the end differs only in having Ground alone in its
    // mask.
    dart.AddComponent<SimpleProjectile>()->LayerCollision = engine::ProjectSettings::active().mask({"Projectile", "Ground"});
    auto& hero = proto("Hero", "Player");
    hero.AddComponent<MeleeAttack>()->CollisionMask = engine::ProjectSettings::active().mask({"Player"});
    auto& plain = proto("Plain");
    auto& shooter = proto("Shooter", "Enemies");
    // MELEE needs a melee module on the same object, but only a range attack is added below, and
    // that one has a bullet without a Projectile. One object therefore yields two separate errors.
    shooter.AddComponent<SmartEnemyGrounded>()->attackType = ATTACKTYPE::MELEE;
    shooter.AddComponent<EnemyRangeAttack>()->bullet = &plain;
    auto& level = proto("Level");
    // The IDs 1, 1 and 4 trigger both scroll rules at once: 1 is a duplicate and 4 lies outside
    // the range 1 to 3.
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

// Leaves out references, helpers and animation events on five enemies, then pins the exact number
// of errors.
TEST_F(CombatRulesTest, WalkersHoppersPopUpsAndSpidersHaveWhatTheyNeed) {
    auto& plain = proto("Plain");
    auto& gunner = proto("Gunner", "Enemies");
    auto* w = gunner.AddComponent<EnemyAI>();
    w->isUseProjectile = true;
    w->projectile = &plain;
    // The mask holds Enemies, the gunner's own layer, so its ray could stop at the walker itself.
    // PointSpawn stays unset as well, which gives this object three errors together with the plain
    // projectile.
    w->shootableLayer = engine::ProjectSettings::active().mask({"Player", "Enemies"});
    auto& pop = proto("Pop", "Enemies");
    pop.AddComponent<EnemyHitAndHide>();
    auto& hopper = proto("Hopper", "Enemies");
    hopper.AddComponent<EnemyJumping>();
    auto& spider = proto("Spider", "Enemies");
    auto* s = spider.AddComponent<EnemySpider>();
    s->attackType = EnemySpider::AttackType::DetectPlayer;
    // Only speedUp is zero, yet the message names both speeds, since one rule covers the pair.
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
    // Three errors for Gunner, three for Pop, one for Hopper, two for Spider and one for Eyes make
    // ten. A rule that reports twice, or a new one that matches these templates, breaks this count
    // and the list above has to follow.
    EXPECT_EQ(errors.size(), 10u);
}

// Covers references that must be set and numbers that must be positive, then shows the one setup
// in which a cannon may go without a fixed target.
TEST_F(CombatRulesTest, ShootersAndMonstersNeedTheirReferencesAndPositiveNumbers) {
    auto& plain = proto("Plain");
    auto& cannon = proto("Cannon", "Enemies");
    auto* aim = cannon.AddComponent<SmartProjectileAttack>();
    aim->arrow = &plain;
    // Zero is the boundary: the rule asks for more than 0, so it must be refused just like a
    // negative value.
    aim->gravityScale = 0;
    auto& walker = proto("Walker", "Enemies");
    walker.AddComponent<EnemyGrounded>()->attackType = EnemyGrounded::WeaponsType::FireProjectileObj;
    auto& row = proto("Row");
    auto* falling = row.AddComponent<FallingProjectileBullet>();
    // The two limits differ: numberBullet must be at least 1, while speed must be above 0. The
    // values 0 and -1 fall just outside them.
    falling->numberBullet = 0;
    falling->speed = -1;
    auto& turret = proto("Turret");
    // Projectile is set to a template without a PathedProjectile, while Destination and fireRate
    // are left at their defaults. The expected list shows that the default fireRate is also
    // refused, so a spawner has to set it explicitly.
    turret.AddComponent<PathedProjectileSpawner>()->Projectile = &plain;
    auto& shot = proto("Shot", "Enemies");
    // No Body is added, which is the whole fault here: a pathed shot needs a kinematic one.
    shot.AddComponent<PathedProjectile>();
    auto& hanging = proto("Hanging");
    hanging.AddComponent<MonsterIV>();
    hanging.AddComponent<DetectMonsterFalling>();
    hanging.AddComponent<MonsterFishDetect>();

    // Unlike the test before it, this one does not count the errors, so an additional message
    // would go unnoticed.
    const auto errors = check({&cannon, &walker, &row, &turret, &shot, &hanging});
    for (const char* text : {"SmartProjectileAttack on \"Cannon\": arrow \"Plain\" has no ArrowProjectile",
                             "SmartProjectileAttack on \"Cannon\": firePoint is not set",
                             "SmartProjectileAttack on \"Cannon\": cannonBody is not set",
                             "SmartProjectileAttack on \"Cannon\": fixedTarget is not set",
                             "SmartProjectileAttack on \"Cannon\": gravityScale must be greater than 0",
                             "EnemyGrounded on \"Walker\": FireProjectileObj needs a SmartProjectileAttack",
                             "FallingProjectileBullet on \"Row\": bullet is not set",
                             "FallingProjectileBullet on \"Row\": speed must be greater than 0",
                             "numberBullet must be at least 1",
                             "PathedProjectileSpawner on \"Turret\": Destination is not set",
                             "Projectile \"Plain\" has no PathedProjectile",
                             "PathedProjectileSpawner on \"Turret\": fireRate must be greater than 0",
                             "PathedProjectile on \"Shot\": needs a kinematic Body",
                             "MonsterIV on \"Hanging\": linePoint is not set",
                             "DetectMonsterFalling on \"Hanging\": monsterIV is not set",
                             "MonsterFishDetect on \"Hanging\": monster is not set"})
        EXPECT_TRUE(mentions(errors, text)) << text;

    // A cannon on a walker that shoots at what it sees needs no fixed target.
    auto& grenade = proto("Blast");
    // The arrow needs a grenade template of its own, so a valid chain is built from the far end:
    // grenade, arrow, cannon, walker.
    grenade.AddComponent<Grenade>();
    auto& arrow = proto("Arrow", "Enemies");
    arrow.AddComponent<ArrowProjectile>()->_grenade = &grenade;
    auto& gunner = proto("Gunner", "Enemies");
    gunner.AddComponent<EnemyGrounded>()->attackType = EnemyGrounded::WeaponsType::FireProjectileObj;
    auto* gun = gunner.AddComponent<SmartProjectileAttack>();
    gun->arrow = &arrow;
    // DetectedTarget is what lifts the need for fixedTarget, which stays unset here. The arrow,
    // muzzle and barrel are still required and are therefore filled in.
    gun->shootingTarget = SmartProjectileAttack::ShootingTarget::DetectedTarget;
    gun->firePoint = &engine.createObject("Muzzle", &gunner);
    gun->cannonBody = &engine.createObject("Barrel", &gunner);
    // Passing the cannon and the walker together also shows that FireProjectileObj is satisfied by
    // a SmartProjectileAttack on the same object.
    EXPECT_TRUE(check({&gunner}).empty());
}

// The hit of most attack types comes from an event in an animation clip, so an enemy whose
// animator never calls that event would swing or shoot without effect. The table pairs an attack
// type with a controller and the event that should be reported missing.
TEST_F(CombatRulesTest, AnAttackLandsThroughItsAnimationEvent) {
    struct Case {
        ATTACKTYPE attack;
        const char* controller;  // "" for no animator
        const char* missing;     // the event reported, or nullptr
    };
    // RANGE appears twice to show both sides: Shooter has a clip that calls AnimShoot, Patroller
    // has none. BOMBER has no animator and still passes, since it needs no event.
    const Case cases[] = {{ATTACKTYPE::RANGE, "Shooter", nullptr},
                          {ATTACKTYPE::RANGE, "Patroller", "AnimShoot"},
                          {ATTACKTYPE::MELEE, "", "AnimMeleeAttackStart"},
                          {ATTACKTYPE::THROW, "Thrower", nullptr},
                          {ATTACKTYPE::CALLMINION, "Patroller", "AnimCallMinion"},
                          {ATTACKTYPE::BOMBER, "", nullptr}};
    for (const Case& c : cases) {
        auto& enemy = proto("Enemy", "Enemies");
        // The test of the first character skips the empty name, so those rows get no Animator at
        // all. A missing animator must be reported like one whose clips lack the event.
        if (*c.controller) enemy.AddComponent<engine::Animator>()->controller = engine::AnimatorControllerRef::load(c.controller);
        enemy.AddComponent<SmartEnemyGrounded>()->attackType = c.attack;
        const auto errors = check({&enemy});
        // Only the event message is compared. The enemies carry no attack modules, so other errors
        // may be present and must not decide the result.
        EXPECT_EQ(mentions(errors, "no clip of its animator calls"), c.missing != nullptr) << c.controller;
        if (c.missing) {
            EXPECT_TRUE(mentions(errors, std::string("calls ") + c.missing)) << c.controller;
        }
    }
    auto& walker = proto("Walker", "Enemies");
    // EnemyGrounded has its own set of weapon types and event names, so it needs a check apart
    // from the table.
    walker.AddComponent<EnemyGrounded>()->attackType = EnemyGrounded::WeaponsType::Fire;
    EXPECT_TRUE(mentions(check({&walker}), "EnemyGrounded on \"Walker\": no clip of its animator calls AnimFire"));
}

// Read from files, each problem names the file that holds the offending value and its JSON path:
// a field as written (a template's own or a level's "set" over it), else where it would be written.
TEST_F(CombatRulesTest, ContentErrorsNameTheFileAndTheJsonPath) {
    // Everything below is read from this temporary root, so the errors come from these files and
    // not from the game's own assets.
    testsupport::TempAssetRoot assets;
    std::ifstream project(std::filesystem::path(DUSKRUNNER_SOURCE_DIR) / "assets/project.json");
    // The real project settings are copied in because the templates refer to layers by name, such
    // as Enemies.
    assets.write("project.json", std::string(std::istreambuf_iterator<char>(project), {}));
    assets.write("Templates/Plain.json", R"({"name": "Plain"})");
    // The collider comes first on purpose: EnemyAI then has index 1, so the expected path
    // /components/1 proves that the index is really counted.
    assets.write("Templates/Gunner.json", R"({"name": "Gunner", "layer": "Enemies", "components": [
        {"type": "BoxCollider", "size": [0.5, 0.5], "isTrigger": true},
        {"type": "EnemyAI", "isUseProjectile": true, "projectile": {"template": "Plain"}}]})");
    // Two faults at different depths: fireRate 0 on the root and speedDown -1 on a child, whose
    // path must therefore begin with /children/0.
    assets.write("Templates/Turret.json", R"({"name": "Turret", "components": [{"type": "PathedProjectileSpawner", "fireRate": 0}],
        "children": [{"name": "Spider", "components": [{"type": "EnemySpider", "speedDown": -1}]}]})");
    assets.write("Templates/Mood.json", R"({"name": "Mood", "components": [{"type": "EnemyAI", "healthType": "Sometimes"}]})");
    // The first Turret replaces the bad fireRate with another bad one, -2, and the bad speedDown
    // with a good one, 2. The second overrides nothing. So Ridge should answer for exactly one
    // number, the -2 it writes itself.
    assets.write("Templates/Ridge.json", R"({"name": "Ridge", "children": [
        {"template": "Turret", "set": {"PathedProjectileSpawner": {"fireRate": -2}, "Spider:EnemySpider": {"speedDown": 2}}},
        {"template": "Turret"}]})");
    // This file lies outside Templates and is kept by its returned path, which is handed to
    // checkLevelFile at the end.
    const auto level = assets.write("Elsewhere/Row.json", R"({"name": "Row", "children": [
        {"template": "Turret", "set": {"PathedProjectileSpawner": {"speed": 0}}}]})");

    const auto errors = engine::ContentChecker::run();
    const char* expected[] = {
        // a template lacking its component, at the field naming it
        "Templates/Gunner.json: /components/1/projectile: EnemyAI on \"Gunner\": projectile \"Plain\" has no Projectile",
        // a reference left unset: where it would be written
        "Templates/Gunner.json: /components/1/PointSpawn: EnemyAI on \"Gunner\": isUseProjectile is set but PointSpawn is not",
        "Templates/Turret.json: /components/0/Destination: PathedProjectileSpawner on \"Turret\": Destination is not set",
        // numbers, on the object and on a child
        "Templates/Turret.json: /components/0/fireRate: PathedProjectileSpawner on \"Turret\": fireRate must be greater than 0",
        "Templates/Turret.json: /children/0/components/0/speedDown: EnemySpider on \"Spider\": speedDown and speedUp",
        // a level's override is reported where the level writes it
        "Templates/Ridge.json: /children/0/set/PathedProjectileSpawner/fireRate: PathedProjectileSpawner on \"Turret\": fireRate",
        // an unknown enumeration name stops the load at its value
        "Templates/Mood.json: /components/0/healthType: unknown name \"Sometimes\"",
    };
    // The whole error list is printed on failure, since a wrong path is easiest to see beside the
    // expected one.
    for (const char* text : expected) EXPECT_TRUE(mentions(errors, text)) << text << "\n" << ::testing::PrintToString(errors);
    // What an instance takes unchanged from its template is the template's problem, reported once.
    EXPECT_FALSE(mentions(errors, "Templates/Ridge.json: /children/1")) << ::testing::PrintToString(errors);
    // The override to 2 cures the template's -1 in this instance, so nothing may be reported at
    // that place.
    EXPECT_FALSE(mentions(errors, "Ridge.json: /children/0/set/Spider:EnemySpider")) << ::testing::PrintToString(errors);

    // The same for a level file checked on its own, as `--level-file` checks it before playing.
    EXPECT_TRUE(mentions(engine::ContentChecker::checkLevelFile(level),
                         "Row.json: /children/0/set/PathedProjectileSpawner/speed: PathedProjectileSpawner on \"Turret\": speed must"));
}

}  // namespace
}  // namespace game
