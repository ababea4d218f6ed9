// --check-content's rules for level maps and pools, on small levels in a scratch asset folder.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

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

json& child(json& level, const char* name) {
    for (json& c : level["children"])
        if (c["name"] == name) return c;
    throw std::runtime_error(name);
}

class LevelRulesTest : public testsupport::EngineTest {
protected:
    LevelRulesTest() {
        assets.write("Templates/Effects/Dust.json", R"({"name": "Dust"})");
        preloads(3);
    }
    void preloads(int count) {
        assets.write("Scenes/Playing.json", R"({"objects": [{"name": "Pool", "components": [{"type": "SpawnSystemHelper",
            "objectsToPreload": [{"template": "Effects/Dust"}], "objectsToPreloadTimes": [)" + std::to_string(count) + "]}]}]}");
    }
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

TEST_F(LevelRulesTest, AGoodLevelPasses) { EXPECT_EQ(check(goodLevel(), 1), std::vector<std::string>{}); }

TEST_F(LevelRulesTest, GroundAndCheckpointsMayComeFromATilemap) {
    assets.write("Templates/Objects/Checkpoint.json",
                 R"({"name": "Checkpoint", "tag": "Checkpoint", "components": [{"type": "BoxCollider", "isTrigger": true}]})");
    json level = goodLevel();
    level["children"].erase(2);  // the checkpoint and
    level["children"].erase(0);  // the ground come from the rows
    level["children"].push_back(json::parse(R"({"name": "Tiles", "components": [{"type": "Tilemap", "origin": [-10, -1],
        "legend": {"#": "ground", "C": {"template": "Objects/Checkpoint"}},
        "rows": ["....C....C....", "..............", "#######...####"]}]})"));
    auto errors = check(level, 3);
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[0]);
    EXPECT_NE(errors[0].find("checkpoint \"Checkpoint\" at (-0.500000, 1.000000) has no ground"), std::string::npos)
        << "the second checkpoint is over the gap: " << errors[0];
}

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
             child(l, "Ground")["layer"] = "Default";
             l["children"].erase(2);  // its checkpoint would have no ground either
         },
         "no ground: no solid collider (or Tilemap) on the layer \"Ground\""},
        {"no finish", [](json& l) { l["children"].erase(3); }, "no way to finish the level: no GameFinishFlag"},
        {"checkpoint over a pit", [](json& l) { child(l, "Checkpoint")["position"] = {30, 3}; },
         "checkpoint \"Checkpoint\" at (30.000000, 3.000000) has no ground within 100 units below it"},
    };
    int n = 10;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        json level = goodLevel();
        r.change(level);
        auto errors = check(level, ++n);
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[0]);
        EXPECT_EQ(errors[0], "Resources/LevelMap/Final Level/Level Map " + std::to_string(n) + ".json: " + r.error);
    }
}

TEST_F(LevelRulesTest, TheCharactersPooledEffectsMustBePreloadedByTheLevelScene) {
    preloads(0);
    auto errors = check(goodLevel(), 2);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Player.JumpEffect \"Dust\" comes from the pool, but the SpawnSystemHelper of "
                             "Scenes/Playing.json does not preload it"),
              std::string::npos)
        << errors[0];
}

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
