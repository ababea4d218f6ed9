/*
 * Checks which level map LevelManager builds when the Playing scene loads, and what it leaves
 * behind for the rest of the game. The tests write map and scene files into a scratch asset
 * folder, set the static GlobalValue::levelPlaying or an override map, then load the scene and
 * look at the maps that now exist. Those inputs must be in place before the load, because the map
 * is chosen while the scene loads. A DefaultValue object in the engine marks a run that came
 * through the menu.
 */
#include "game/core/LevelManager.hpp"

#include <gtest/gtest.h>

#include "engine/content/Resources.hpp"
#include "engine/content/SceneManager.hpp"
#include "engine/core/Log.hpp"
#include "game/camera/CameraFollow.hpp"
#include "game/core/DefaultValue.hpp"
#include "game/core/FreshProgressTest.hpp"
#include "game/core/GlobalValue.hpp"
#include "game/core/LevelMapType.hpp"
#include "support/TempAssetRoot.hpp"

namespace game {
namespace {

class LevelManagerTest : public testsupport::FreshProgressTest {
protected:
    // The override is static and would outlive a test, so it is cleared on both sides: a leftover
    // map would replace the one the next test expects.
    LevelManagerTest() { LevelManager::overrideLevelMap = nullptr; }
    ~LevelManagerTest() override { LevelManager::overrideLevelMap = nullptr; }

    // A level map whose root is placed off the origin and turned, so building it must reset both.
    void level(int n, const char* type = "Normal") {
        // The number also goes into the root's name, so level(7) yields "Map 7" and builtMaps()
        // can tell which file was built.
        assets.write("Resources/" + LevelManager::LevelMapPath(n) + ".json",
                     std::string(R"({"name": "Map )") + std::to_string(n) +
                         R"(", "position": [3, 4], "rotation": 30, "components": [{"type": "LevelMapType", "levelType": ")" +
                         type + R"("}], "children": [{"name": "Ground"}]})");
    }
    // Both arguments are spliced into the JSON as raw text, so a non-empty one must start with a
    // comma. The first adds fields to the LevelManager component, the second adds objects to the
    // scene.
    void playing(const std::string& levelManager, const std::string& more = "") {
        assets.write("Scenes/Playing.json", R"({"objects": [{"name": "Level", "components": [{"type": "LevelManager")" +
                                                levelManager + "}]}" + more + "]}");
        ASSERT_TRUE(engine::SceneManager::of(engine).LoadScene("Playing"));
    }
    void cameThroughTheMenu() { object("Defaults").AddComponent<DefaultValue>(); }
    std::vector<std::string> builtMaps() {
        std::vector<std::string> names;
        for (const LevelMapType* map : engine.FindObjectsOfType<LevelMapType>()) names.push_back(map->sceneObject().name);
        return names;
    }

    testsupport::TempAssetRoot assets;
};

TEST_F(LevelManagerTest, BuildsTheLevelThatLevelPlayingNamesAtTheOrigin) {
    level(7, "BossFight");
    level(2);
    cameThroughTheMenu();
    GlobalValue::levelPlaying = 7;
    // The test map points at level 2, whose file also exists, so building Map 7 proves a choice
    // and not a fallback.
    playing(R"(, "testLevelMap": {"template": "LevelMap/Final Level/Level Map 2"})");
    EXPECT_EQ(builtMaps(), std::vector<std::string>{"Map 7"}) << "the menu's choice wins over the test map";
    const LevelMapType* map = LevelMapType::Instance.get();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->levelType, LevelMapType::LEVELTYPE::BossFight);
    EXPECT_EQ(map->transform().position(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(map->transform().rotation(), engine::Quat::identity());
    ASSERT_NE(LevelManager::Instance.get(), nullptr);
    EXPECT_EQ(LevelManager::Instance->levelMap(), &map->sceneObject());
}

TEST_F(LevelManagerTest, StartedWithoutTheMenuItBuildsTheTestMapOrNothing) {
    level(2);
    // No DefaultValue exists here, so this number must be ignored. There is no file for level 7
    // either.
    GlobalValue::levelPlaying = 7;
    playing(R"(, "testLevelMap": {"template": "LevelMap/Final Level/Level Map 2"})");
    EXPECT_EQ(builtMaps(), std::vector<std::string>{"Map 2"});
    playing("");
    EXPECT_TRUE(builtMaps().empty());
    EXPECT_EQ(LevelManager::Instance->levelMap(), nullptr);
}

TEST_F(LevelManagerTest, ALevelBuiltIntoTheSceneIsUsedAsItIs) {
    level(1);
    cameThroughTheMenu();
    GlobalValue::levelPlaying = 1;
    engine::LogCapture log;
    // Level 1 has a file and is the chosen level, yet the map already in the scene must remain the
    // sole one.
    playing("", R"(, {"name": "Edited level", "components": [{"type": "LevelMapType"}]})");
    EXPECT_EQ(log.count(engine::LogLevel::Error, "Notice: There are a Level on this scene!"), 1);
    EXPECT_EQ(builtMaps(), std::vector<std::string>{"Edited level"});
}

TEST_F(LevelManagerTest, AMissingLevelMapNamesTheResourceAndGoesBackToTheMenu) {
    assets.write("Scenes/MainMenu.json", R"({"objects": [{"name": "Home"}]})");
    cameThroughTheMenu();
    GlobalValue::levelPlaying = 9;
    engine::LogCapture log;
    playing("");
    EXPECT_TRUE(builtMaps().empty());
    EXPECT_EQ(log.count(engine::LogLevel::Error, "\"LevelMap/Final Level/Level Map 9\""), 1);
    // The return to the menu is not complete when the load returns; the scene changes during the
    // following frames.
    frames(2);
    EXPECT_EQ(engine.activeScene().name(), "MainMenu");
}

TEST_F(LevelManagerTest, AnOverrideMapIsBuiltInsteadOfTheResource) {
    level(1);
    level(5);
    cameThroughTheMenu();
    GlobalValue::levelPlaying = 1;
    // The override must be set before the scene loads. Level 1 stays selected and has its own
    // file, so Map 5 can come from the override alone.
    LevelManager::overrideLevelMap = engine::Resources::of(engine).load(LevelManager::LevelMapPath(5));
    playing("");
    EXPECT_EQ(builtMaps(), std::vector<std::string>{"Map 5"});
}

TEST_F(LevelManagerTest, KeepsTheScenesCameraBeforeTheFirstFrame) {
    playing("", R"(, {"name": "Main Camera", "components": [{"type": "CameraFollow"}]})");
    frames(1);
    ASSERT_NE(LevelManager::Instance.get(), nullptr);
    // Comparing with the engine's own search shows that the scene's camera was found; the next
    // check rules out two nulls being equal.
    EXPECT_EQ(LevelManager::Instance->Camera.get(), engine.FindObjectOfType<CameraFollow>());
    EXPECT_NE(LevelManager::Instance->Camera.get(), nullptr);
}

}  // namespace
}  // namespace game
