// The command line's level start, the game's trace fields and the end of a headless run.
#include "game/core/GameRun.hpp"

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "game/core/DefaultValue.hpp"
#include "game/core/FreshProgressTest.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GlobalValue.hpp"
#include "game/core/LevelManager.hpp"
#include "game/core/LevelMapType.hpp"
#include "game/player/Player.hpp"
#include "support/TempAssetRoot.hpp"

namespace game {
namespace {

// Has no number in its name or content, so the same text can serve as any level or as a loose
// level file. The hero's x of 1 and maxHealth of 3 are read back in the trace test.
constexpr const char* kMap = R"({"name": "Map", "components": [{"type": "LevelMapType"}], "children": [
    {"name": "Hero", "position": [1, 2], "components": [
        {"type": "BoxCollider", "size": [0.8, 1.2]}, {"type": "Controller2D"}, {"type": "Player", "maxHealth": 3}]}]})";

// Starts levels through the hooks from makeGameHooks(), as a run from the command line would. The
// constructor writes a Playing scene with a LevelManager and a GameManager; tests add the level
// maps and, where wanted, a first scene.
class LevelRunTest : public testsupport::FreshProgressTest {
protected:
    LevelRunTest() {
        LevelManager::overrideLevelMap = nullptr;
        assets.write("Scenes/Playing.json",
                     R"({"objects": [{"name": "Level", "components": [{"type": "LevelManager"}]},
                                     {"name": "Game", "components": [{"type": "GameManager"}]}]})");
    }
    ~LevelRunTest() override { LevelManager::overrideLevelMap = nullptr; }

    // Holds one object that should survive the switch to the level and one, Logo, that should not.
    // The coin count of 7 is there to be recognised later in the saved coins.
    void firstScene() {
        assets.write("Scenes/Splash.json",
                     R"({"objects": [{"name": "Defaults", "components": [{"type": "DefaultValue", "defaultCoin": 7}]},
                                     {"name": "Logo"}]})");
    }
    // Clears the message first, so that text left by an earlier failed start cannot satisfy a
    // later check.
    bool start(engine::RunOptions options) {
        error.clear();
        return hooks.startLevel(engine, options, error);
    }
    static engine::RunOptions level(int n) {
        engine::RunOptions o;
        o.level = n;
        return o;
    }

    testsupport::TempAssetRoot assets;
    engine::GameHooks hooks = makeGameHooks();
    std::string error;
};

// Follows the whole start: the first scene is loaded, its DefaultValue stays alive, the first-run
// stock is saved from it, and then Playing builds level 3. The 7 saved coins are the defaultCoin
// from firstScene(), which proves that the stock came from that file.
TEST_F(LevelRunTest, LevelNStartsAsTheMenusButtonWouldWithTheFirstScenesSurvivors) {
    firstScene();
    assets.write("Resources/LevelMap/Final Level/Level Map 3.json", kMap);
    ASSERT_TRUE(start(level(3))) << error;
    EXPECT_EQ(engine.activeScene().name(), "Playing");
    EXPECT_EQ(GlobalValue::levelPlaying, 3);
    EXPECT_NE(DefaultValue::Instance.get(), nullptr) << "kept from the first scene";
    EXPECT_EQ(engine.Find("Logo"), nullptr) << "the rest of the first scene is gone";
    EXPECT_TRUE(GlobalValue::isSetDefaultValue()) << "the home screen's first-run stock is written";
    EXPECT_EQ(GlobalValue::SavedCoins(), 7);
    EXPECT_NE(LevelMapType::Instance.get(), nullptr);
    EXPECT_FALSE(LevelManager::overrideLevelMap) << "the level scene builds levelPlaying itself";
}

// Splash.json is not written here. That costs a warning, not the start.
TEST_F(LevelRunTest, WithoutAFirstSceneTheLevelIsStillBuilt) {
    assets.write("Resources/LevelMap/Final Level/Level Map 2.json", kMap);
    engine::LogCapture log;
    ASSERT_TRUE(start(level(2))) << error;
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "the first scene has no file"), 1);
    EXPECT_NE(LevelMapType::Instance.get(), nullptr);
}

// Covers two kinds of failure: a level with no file, where the message lists the levels that can
// be chosen, and a level whose file exists but cannot be built.
TEST_F(LevelRunTest, ALevelWithoutAMapIsAnErrorNamingTheResourceAndTheLevelsThatExist) {
    firstScene();
    EXPECT_FALSE(start(level(9)));
    EXPECT_EQ(error, "level 9 has no level map: no resource \"LevelMap/Final Level/Level Map 9\" "
                     "(assets/Resources/LevelMap/Final Level/Level Map 9.json); the levels are none");
    assets.write("Resources/LevelMap/Final Level/Level Map 2.json", kMap);
    assets.write("Resources/LevelMap/Final Level/Level Map 10.json", kMap);
    // This name ends in a word and not a number, so it must be left out of the list.
    assets.write("Resources/LevelMap/Final Level/Level Map draft.json", kMap);
    EXPECT_FALSE(start(level(9)));
    // The levels are ordered as numbers; sorted as text, 10 would come before 2.
    EXPECT_TRUE(error.ends_with("; the levels are 2, 10")) << error;
    // The file is found this time, but its component type is unknown, so the error has to name the
    // file.
    assets.write("Resources/LevelMap/Final Level/Level Map 4.json", R"({"name": "Map", "components": [{"type": "Nope"}]})");
    EXPECT_FALSE(start(level(4)));
    EXPECT_NE(error.find("Level Map 4.json"), std::string::npos) << error;
}

TEST_F(LevelRunTest, ALevelFileIsBuiltInsteadOfAResource) {
    firstScene();
    assets.write("elsewhere/draft.json", kMap);
    engine::RunOptions options;
    // A full path outside the Resources folder, with its extension, unlike the resource names used
    // for numbered levels.
    options.levelFile = (assets.dir() / "elsewhere/draft.json").string();
    ASSERT_TRUE(start(options)) << error;
    // A level file has no number, so levelPlaying is -1 while the map is still built.
    EXPECT_EQ(GlobalValue::levelPlaying, -1);
    EXPECT_NE(LevelMapType::Instance.get(), nullptr);

    options.levelFile = (assets.dir() / "elsewhere/missing.json").string();
    EXPECT_FALSE(start(options));
    EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
}

TEST_F(LevelRunTest, TraceLinesCarryTheLevelStateAndTheCharacter) {
    assets.write("Resources/LevelMap/Final Level/Level Map 1.json", kMap);
    ASSERT_TRUE(start(level(1))) << error;
    // One frame runs before the trace is read, so the fields describe a level that has begun to
    // run.
    engine.frame(1.0f / 60);
    nlohmann::json line;
    hooks.traceFields(engine, line);
    EXPECT_EQ(line["level"], 1);
    EXPECT_EQ(line["state"], "Menu");
    EXPECT_EQ(line["key"], false);
    ASSERT_TRUE(line.contains("player"));
    for (const char* key : {"x", "y", "vx", "vy", "below", "above", "left", "right", "wall", "facingRight", "health", "dead",
                            "isBlinking", "GodMode", "doggePowerBar"})
        EXPECT_TRUE(line["player"].contains(key)) << key;
    EXPECT_EQ(line["player"]["health"], 3);
    // The hero starts at x 1 and gets no input, so one frame must leave it there.
    EXPECT_FLOAT_EQ(line["player"]["x"].get<float>(), 1.0f);
    for (const char* key : {"coins", "lives", "darts"}) EXPECT_TRUE(line.contains(key)) << key;
}

// Sets the state and the dead flag by hand, to try pairs without playing up to them. A dead
// character alone does not end the run: in Waiting it goes on, and it ends once the state is Dead.
// Finish ends it with the character alive.
TEST_F(LevelRunTest, TheRunEndsAtTheFinishOrAFinalDeath) {
    assets.write("Resources/LevelMap/Final Level/Level Map 1.json", kMap);
    ASSERT_TRUE(start(level(1))) << error;
    engine.frame(1.0f / 60);
    GameManager* game = GameManager::Instance.get();
    ASSERT_NE(game, nullptr);
    struct Row {
        GameState state;
        bool dead, finished;
    };
    const Row rows[] = {{GameState::Menu, false, false},   {GameState::Playing, false, false},
                        {GameState::Waiting, false, false}, {GameState::Waiting, true, false},  // the offer decides
                        {GameState::Dead, true, true},      {GameState::Finish, false, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << toString(r.state) << (r.dead ? ", character dead" : ""));
        game->State(r.state);
        game->Player()->isDead = r.dead;
        EXPECT_EQ(hooks.runFinished(engine), r.finished);
    }
}

}  // namespace
}  // namespace game
