/*
 * Runs the content checker on a temporary folder with four faults and one good template, then
 * searches the returned lines for the expected texts. An engine with its own project settings
 * exists during the run and must still have them afterwards.
 */
#include "engine/content/ContentChecker.hpp"

#include <gtest/gtest.h>

#include "support/EngineTest.hpp"
#include "support/TempAssetRoot.hpp"

namespace {

// Matches any part of a line, so has(errors, "Good.json") being false means that no line mentions
// that file.
bool has(const std::vector<std::string>& errors, const std::string& needle) {
    for (const auto& e : errors)
        if (e.find(needle) != std::string::npos) return true;
    return false;
}

// The checker reads a whole asset folder: every problem is one line, and good files give none.
TEST(ContentChecker, ReportsEveryProblemOfAFolder) {
    testsupport::TempAssetRoot assets;
    assets.write("project.json", R"({"tags": ["Untagged"], "layers": ["Default", "Ground"], "solidLayers": ["Ground"],
                                     "scenes": ["Start", "Gone"]})");
    assets.write("Scenes/Start.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    // Good and Wall have the same trigger zone on different layers. Ground is listed under
    // solidLayers and Default is not, so Wall alone is reported.
    assets.write("Templates/Good.json", R"({"name": "Good", "children": [{"name": "Zone", "layer": "Default",
        "components": [{"type": "BoxCollider", "isTrigger": true}]}]})");
    assets.write("Templates/Wall.json", R"({"name": "Wall", "children": [{"name": "Zone", "layer": "Ground",
        "components": [{"type": "BoxCollider", "isTrigger": true}]}]})");
    assets.write("Templates/Broken.json", R"({"name": "Broken",)");
    engine::Engine running;  // the game's engine: the checker leaves its project data alone
    engine::ProjectSettings::install(running, engine::ProjectSettings::defaults());
    auto errors = engine::ContentChecker::run();
    // The folder's project.json has no layer "Enemies", so finding it shows that the installed
    // defaults are still active.
    EXPECT_GE(engine::ProjectSettings::active().layer("Enemies"), 0);
    EXPECT_TRUE(has(errors, "project.json: /scenes: scene \"Gone\" has no file Scenes/Gone.json"));
    EXPECT_TRUE(has(errors, "Scenes/Start.json: /objects/0/components/0/type: unknown component type \"Nope\""));
    EXPECT_TRUE(has(errors, "Templates/Wall.json: /children/0/components/0/isTrigger: trigger area \"Wall/Zone\" is on the solid layer \"Ground\""));
    EXPECT_TRUE(has(errors, "Templates/Broken.json: /: bad JSON"));
    EXPECT_FALSE(has(errors, "Good.json"));
    // The exact count catches surplus lines, which the searches above would miss.
    EXPECT_EQ(errors.size(), 4u) << ::testing::PrintToString(errors);
}

}  // namespace
