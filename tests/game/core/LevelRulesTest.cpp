// --check-content's rules for level maps and pools, on small levels in a scratch asset folder.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "engine/content/ContentBuilder.hpp"
#include "engine/content/ContentRules.hpp"
#include "engine/content/Resources.hpp"
#include "support/EngineTest.hpp"
#include "support/TempAssetRoot.hpp"

namespace game {
namespace {

using nlohmann::json;

// A level that passes: ground, the character with a pooled jump effect, a checkpoint over the
// ground and the finish flag.
json goodLevel() {
    // The numbers matter to the tests below: the ground is 40 wide and centred on x 0, so it spans
    // -20 to 20 with its top at y 0, and the checkpoint at x 5 hangs 3 above it. Several tests
    // also remove children by index: 0 ground, 1 hero, 2 checkpoint, 3 flag.
    return json::parse(R"({"name": "Map", "components": [{"type": "LevelMapType"}, {"type": "LevelLimits", "_min": [-20, -8]}],
        "children": [
        {"name": "Ground", "layer": "Ground", "position": [0, -0.5], "components": [{"type": "BoxCollider", "size": [40, 1]}]},
        {"name": "Hero", "tag": "Player", "components": [
            {"type": "BoxCollider", "size": [0.8, 1.2]}, {"type": "Controller2D"},
            {"type": "Player", "maxHealth": 3, "JumpEffect": {"template": "Effects/Dust"}}]},
        {"name": "Checkpoint", "tag": "Checkpoint", "position": [5, 3],
         "components": [{"type": "BoxCollider", "isTrigger": true}]},
        {"name": "Flag", "position": [18, 1], "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "GameFinishFlag"}]}
    ]})");
}

// Returns a reference into the level, so an assignment through it edits the level in place. Adding
// or erasing children can invalidate it. A name that is not found throws, which fails the test
// instead of quietly changing nothing.
json& child(json& level, const char* name) {
    for (json& c : level["children"])
        if (c["name"] == name) return c;
    throw std::runtime_error(name);
}

// Runs the content rules on levels edited in memory. The constructor supplies the two things
// goodLevel() leans on: the Dust template its hero names and a Playing scene whose pool preloads
// that template. With those in place, an error in a test comes from the change the test made.
class LevelRulesTest : public testsupport::EngineTest {
protected:
    LevelRulesTest() {
        assets.write("Templates/Effects/Dust.json", R"({"name": "Dust"})");
        preloads(3);
    }
    // Rewrites the whole Playing scene, so a later call replaces the constructor's count of 3. The
    // template stays in the list whatever the count is.
    void preloads(int count) {
        assets.write("Scenes/Playing.json", R"({"objects": [{"name": "Pool", "components": [{"type": "SpawnSystemHelper",
            "objectsToPreload": [{"template": "Effects/Dust"}], "objectsToPreloadTimes": [)" + std::to_string(count) + "]}]}]}");
    }
    // Writes the level as a real resource and loads it back, so the rules see built objects and
    // not the JSON. The file name given to runAll is the one that prefixes the errors. A level
    // that cannot be loaded throws here and does not turn up in the returned list.
    std::vector<std::string> check(const json& level, int n) {
        const std::string path = "LevelMap/Final Level/Level Map " + std::to_string(n);
        assets.write("Resources/" + path + ".json", level.dump());
        std::vector<std::string> errors;
        engine::SceneObject& root = engine::Resources::of(engine).loadOrThrow(path);
        engine::ContentRules::runAll({"Resources/" + path + ".json", path, {&root}}, errors);
        return errors;
    }
    testsupport::TempAssetRoot assets;
};

// This is the baseline for the other tests: if the unedited level had an error, their exact error
// counts would be off by one.
TEST_F(LevelRulesTest, AGoodLevelPasses) { EXPECT_EQ(check(goodLevel(), 1), std::vector<std::string>{}); }

TEST_F(LevelRulesTest, GroundAndCheckpointsMayComeFromATilemap) {
    assets.write("Templates/Objects/Checkpoint.json",
                 R"({"name": "Checkpoint", "tag": "Checkpoint", "components": [{"type": "BoxCollider", "isTrigger": true}]})");
    json level = goodLevel();
    // The higher index goes first. Erasing 0 first would shift the checkpoint from 2 to 1, and
    // erase(2) would then take the flag.
    level["children"].erase(2);  // the checkpoint and
    level["children"].erase(0);  // the ground come from the rows
    // With one-unit cells from x -10, the C in column 4 sits at -10 + 4 + 0.5 = -5.5, over the
    // ground of columns 0 to 6. The C in column 9 sits at -0.5, over the gap of columns 7 to 9, so
    // that one alone is reported. Its y of 1 is the origin's -1 plus the two rows below it.
    level["children"].push_back(json::parse(R"({"name": "Tiles", "components": [{"type": "Tilemap", "origin": [-10, -1],
        "legend": {"#": "ground", "C": {"template": "Objects/Checkpoint"}},
        "rows": ["....C....C....", "..............", "#######...####"]}]})"));
    auto errors = check(level, 3);
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[0]);
    EXPECT_NE(errors[0].find("checkpoint \"Checkpoint\" at (-0.500000, 1.000000) has no ground"), std::string::npos)
        << "the second checkpoint is over the gap: " << errors[0];
}

// Each row breaks the good level in one way and expects exactly one error. A rule that also
// complained about a side effect of the change would fail the size check, so the changes are
// chosen not to break two rules at once.
TEST_F(LevelRulesTest, EachMissingPieceIsOneErrorNamingTheFile) {
    struct Row {
        const char* what;
        std::function<void(json&)> change;
        const char* error;
    };
    const Row rows[] = {
        {"no character", [](json& l) { l["children"].erase(1); }, "a level needs exactly one Player, found 0"},
        {"two characters", [](json& l) { l["children"].push_back(child(l, "Hero")); }, "a level needs exactly one Player, found 2"},
        {"no marker", [](json& l) { l["components"].erase(0); }, "the root object has no LevelMapType"},
        {"no limits", [](json& l) { l["components"].erase(1); },
         "the root object has no LevelLimits (the camera and the fall out of the level need them)"},
        {"ground on another layer",
         [](json& l) {
             // The collider itself stays; changing its layer is enough for it to stop counting as
             // ground.
             child(l, "Ground")["layer"] = "Default";
             l["children"].erase(2);  // its checkpoint would have no ground either
         },
         "no ground: no solid collider (or Tilemap) on the layer \"Ground\""},
        {"no finish", [](json& l) { l["children"].erase(3); }, "no way to finish the level: no GameFinishFlag"},
        {"checkpoint over a pit", [](json& l) { child(l, "Checkpoint")["position"] = {30, 3}; },
         "checkpoint \"Checkpoint\" at (30.000000, 3.000000) has no ground within 100 units below it"},
    };
    // Counted up before use, so the seven rows check levels 11 to 17. A path of its own for each
    // row means that no load can be answered with an earlier row's map.
    int n = 10;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        json level = goodLevel();
        r.change(level);
        auto errors = check(level, ++n);
        // Asserted before errors[0] is read below, since indexing an empty list would be
        // undefined. The message prints the first error to show what went wrong.
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[0]);
        EXPECT_EQ(errors[0], "Resources/LevelMap/Final Level/Level Map " + std::to_string(n) + ".json: " + r.error);
    }
}

TEST_F(LevelRulesTest, TheCharactersPooledEffectsMustBePreloadedByTheLevelScene) {
    // Dust is still listed in objectsToPreload, but with a count of 0, and that must be reported
    // as not preloaded.
    preloads(0);
    auto errors = check(goodLevel(), 2);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Player.JumpEffect \"Dust\" comes from the pool, but the SpawnSystemHelper of "
                             "Scenes/Playing.json does not preload it"),
              std::string::npos)
        << errors[0];
}

TEST_F(LevelRulesTest, EveryTemplateTheLevelTakesFromThePoolMustBePreloaded) {
    // A dart template with a pooled hit effect of its own: the level asks for both, through the
    // character's weapon and then through the dart.
    assets.write("Templates/Effects/Spark.json", R"({"name": "Spark"})");
    // The dart names Spark, while the level itself never mentions it. The rule has to look inside
    // the dart to find it.
    assets.write("Templates/Darts/Dart.json",
                 R"({"name": "Dart", "components": [{"type": "SimpleProjectile", "DestroyEffect": {"template": "Effects/Spark"}}]})");
    json level = goodLevel();
    // Dust is still preloaded by the constructor's scene, so the hero's jump effect adds no third
    // error.
    child(level, "Hero")["components"].push_back(json::parse(R"({"type": "RangeAttack", "Projectile": {"template": "Darts/Dart"}})"));
    auto errors = check(level, 4);
    ASSERT_EQ(errors.size(), 2u) << ::testing::PrintToString(errors);
    const std::string tail = " comes from the pool, but the SpawnSystemHelper of Scenes/Playing.json does not preload it";
    // The order is part of the check: the weapon's dart comes first, then the effect found through
    // it. The second message names Dart as the owner, since that is the object holding the
    // reference.
    EXPECT_EQ(errors[0], "Resources/LevelMap/Final Level/Level Map 4.json: Hero: RangeAttack.Projectile \"Dart\"" + tail);
    EXPECT_EQ(errors[1], "Resources/LevelMap/Final Level/Level Map 4.json: Dart: SimpleProjectile.DestroyEffect \"Spark\"" + tail);
}

// A pool hands out its clones again, so one that destroys itself would be lost to it. Puff has its
// AutoDestroy on a child, which shows that the whole template is searched, and Fade shows that
// onlyDisactive is accepted. Both have a count of 2, so the counts cause no error.
TEST_F(LevelRulesTest, APooledTemplateMustDeactivateRatherThanDestroyItself) {
    assets.write("Templates/Effects/Puff.json", R"({"name": "Puff", "children": [{"name": "Smoke", "components": [{"type": "AutoDestroy"}]}]})");
    assets.write("Templates/Effects/Fade.json", R"({"name": "Fade", "components": [{"type": "AutoDestroy", "onlyDisactive": true}]})");
    assets.write("Templates/Pool.json", R"({"name": "Pool", "components": [{"type": "SpawnSystemHelper",
        "objectsToPreload": [{"template": "Effects/Puff"}, {"template": "Effects/Fade"}], "objectsToPreloadTimes": [2, 2]}]})");
    std::vector<std::string> errors;
    engine::SceneObject& root = engine::Resources::of(engine).loadOrThrow("Pool");
    engine::ContentRules::runAll({"Templates/Pool.json", "Pool", {&root}}, errors);
    EXPECT_EQ(errors, std::vector<std::string>{
                          "Templates/Pool.json: SpawnSystemHelper on \"Pool\": objectsToPreload/0 \"Puff\": the AutoDestroy on "
                          "\"Smoke\" destroys the clone; a pooled object needs onlyDisactive"});
}

// Unlike a level, which is checked against the pool of Scenes/Playing.json, a scene is checked
// against the pool among its own objects. The rows tell apart a pool that preloads the template, a
// pool that lists it with a count of 0, and no pool at all; the last two have different messages.
TEST_F(LevelRulesTest, ASceneTakesFromThePoolOnlyWhatItsPoolPreloads) {
    assets.write("Templates/UI/Words.json", R"({"name": "Words"})");
    struct Row {
        const char* what;
        const char* pool;  // the scene's pool object, or none
        // Null means that the row expects no errors.
        const char* error;
    } rows[] = {
        {"preloaded", R"(, {"name": "Pool", "components": [{"type": "SpawnSystemHelper", "objectsToPreload": [{"template": "UI/Words"}], "objectsToPreloadTimes": [1]}]})", nullptr},
        {"not in the list", R"(, {"name": "Pool", "components": [{"type": "SpawnSystemHelper", "objectsToPreload": [{"template": "UI/Words"}], "objectsToPreloadTimes": [0]}]})",
         "Scenes/Words.json: Texts: FloatingTextManager.FloatingText \"Words\" comes from the pool, but no SpawnSystemHelper of this scene preloads it"},
        {"no pool", "", "Scenes/Words.json: Texts: FloatingTextManager.FloatingText \"Words\" comes from the pool, but this scene has no SpawnSystemHelper"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The scene is built directly from JSON under a made-up file name, so no scene file is
        // written and nothing is switched to. That name still appears in the errors.
        engine::ContentBuilder builder(engine, engine::Resources::of(engine), "Scenes/Words.json", engine.templateScene());
        const auto roots = builder.buildScene(json::parse(std::string(R"({"objects": [{"name": "Camera", "components": [{"type": "Camera"}]},
            {"name": "Texts", "components": [{"type": "FloatingTextManager", "FloatingText": {"template": "UI/Words"}}]})") + r.pool + "]}"));
        std::vector<std::string> errors;
        engine::ContentRules::runAll({"Scenes/Words.json", "", {roots.begin(), roots.end()}}, errors);
        if (r.error) EXPECT_EQ(errors, std::vector<std::string>{r.error});
        else EXPECT_EQ(errors, std::vector<std::string>{});
        // The built objects are destroyed before the next row, so one row's pool cannot be found
        // while another is checked.
        for (engine::SceneObject* built : builder.built()) engine.Destroy(built);
    }
}

// The same template twice still needs two counts: the lists are compared by length, 2 against 1,
// and duplicates are not merged.
TEST_F(LevelRulesTest, APoolNeedsACountForEveryTemplate) {
    assets.write("Templates/Pool.json", R"({"name": "Pool", "components": [{"type": "SpawnSystemHelper",
        "objectsToPreload": [{"template": "Effects/Dust"}, {"template": "Effects/Dust"}], "objectsToPreloadTimes": [1]}]})");
    std::vector<std::string> errors;
    engine::SceneObject& root = engine::Resources::of(engine).loadOrThrow("Pool");
    engine::ContentRules::runAll({"Templates/Pool.json", "Pool", {&root}}, errors);
    EXPECT_EQ(errors, std::vector<std::string>{
                          "Templates/Pool.json: SpawnSystemHelper on \"Pool\": 2 templates but only 1 counts in "
                          "objectsToPreloadTimes"});
}

}  // namespace
}  // namespace game
