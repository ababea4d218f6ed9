/*
 * Drives scene switching through a running engine: loads made outside a frame, from inside Update
 * and in the background, and loads that fail. The fixture writes three small scene files whose
 * SceneProbe components append their lifecycle calls to one static log. That log outlives a test,
 * so the fixture clears it before each one, and load errors arrive in the errors list through a
 * callback.
 */
#include "engine/content/SceneManager.hpp"

#include <gtest/gtest.h>

#include "engine/content/ProjectSettings.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "support/EngineTest.hpp"
#include "support/TempAssetRoot.hpp"

namespace {

using namespace engine;

struct WakeLog {
    static std::vector<std::string>& lines() {
        static std::vector<std::string> l;
        return l;
    }
};

class SceneProbe : public Component {
public:
    std::string label;
    void Awake() override { WakeLog::lines().push_back("awake " + label); }
    void Start() override { WakeLog::lines().push_back("start " + label); }
    void OnDestroy() override { WakeLog::lines().push_back("destroy " + label); }
    // Registering the field under this name is what lets the scene files set it, as in "label":
    // "menu".
    static void Describe(TypeBuilder& b) { b.field("label", &SceneProbe::label); }
};
DUSK_COMPONENT(SceneProbe);

class SceneManagerTest : public testsupport::EngineTest {
protected:
    SceneManagerTest() {
        WakeLog::lines().clear();
        assets.write("Scenes/Splash.json", R"({"objects": [{"name": "Menu", "components": [{"type": "SceneProbe", "label": "menu"}]}]})");
        assets.write("Scenes/Playing.json", R"({"objects": [
            {"name": "A", "components": [{"type": "SceneProbe", "label": "a"}]},
            {"name": "B", "children": [{"name": "C", "components": [{"type": "SceneProbe", "label": "c"}]}]}]})");
        // This is valid JSON, but no component type "Nope" is registered, so the load fails only
        // when the content is interpreted.
        assets.write("Scenes/Demo.json", R"({"objects": [{"name": "Broken", "components": [{"type": "Nope"}]}]})");
        scenes.onLoadError = [this](const std::string& e) { errors.push_back(e); };
    }
    testsupport::TempAssetRoot assets;
    SceneManager& scenes = SceneManager::of(engine);
    std::vector<std::string> errors;
};

TEST_F(SceneManagerTest, LoadSwitchesAtTheEndOfTheFrameAndKeepsPersistentObjects) {
    ASSERT_TRUE(scenes.LoadScene("Splash"));  // outside a frame: at once
    EXPECT_EQ(engine.activeScene().name(), "Splash");
    SceneObject& keeper = engine.createObject("Keeper");
    // The Loader added below lives on this object, so it has to survive the scene that is active
    // when it asks for the switch.
    engine.DontDestroyOnLoad(keeper);
    frames(1);
    EXPECT_EQ(WakeLog::lines(), (std::vector<std::string>{"awake menu", "start menu"}));

    WakeLog::lines().clear();
    struct Loader : Component {
        void Update() override {
            // Once a request is accepted, asked stays true and later updates do not ask again.
            if (!asked) asked = SceneManager::of(engine()).LoadScene(ProjectSettings::active().sceneIndex("Playing"));
        }
        bool asked = false;
    };
    keeper.AddComponent<Loader>();
    frames(1);  // Loader's Start runs this frame, Update asks, the switch happens at the frame's end
    EXPECT_EQ(engine.activeScene().name(), "Playing");
    EXPECT_EQ(engine.activeScene().buildIndex(), ProjectSettings::active().sceneIndex("Playing"));
    // There are no start lines for a and c: their scene arrives at the end of the frame, after
    // that frame's Start calls. B carries no probe and so leaves no line.
    EXPECT_EQ(WakeLog::lines(), (std::vector<std::string>{"destroy menu", "awake a", "awake c"}));
    EXPECT_NE(engine.Find("Keeper"), nullptr);
    EXPECT_EQ(engine.Find("Menu"), nullptr);
    EXPECT_NE(engine.Find("C"), nullptr);
}

TEST_F(SceneManagerTest, BackgroundLoadReportsProgressWhileFramesRun) {
    ASSERT_TRUE(scenes.LoadScene("Splash"));
    auto progress = scenes.LoadSceneAsync("Playing");
    ASSERT_TRUE(progress);
    std::vector<float> seen{progress->progress};
    {
        LogCapture log;
        // Both forms refuse while a load is pending, one with false and the other with null, and
        // each logs a warning. The pending load of Playing still completes in the loop below.
        EXPECT_FALSE(scenes.LoadScene("Splash"));  // a second request while one is pending
        EXPECT_EQ(scenes.LoadSceneAsync("Splash"), nullptr);
        EXPECT_EQ(log.count(LogLevel::Warning, "ignored"), 2);
    }
    while (!progress->isDone) {
        frames(1);
        seen.push_back(progress->progress);
        if (!progress->isDone) {
            EXPECT_EQ(engine.activeScene().name(), "Splash");
        }
        // Ends the test if the load never finishes; a correct run collects only four samples, one
        // before the first frame and one after each of three frames.
        ASSERT_LT(seen.size(), 10u);
    }
    EXPECT_EQ(seen, (std::vector<float>{0.0f, 0.5f, 0.9f, 1.0f}));
    EXPECT_EQ(engine.activeScene().name(), "Playing");
    EXPECT_FALSE(progress->failed);
}

TEST_F(SceneManagerTest, FailedLoadsAreReportedAndLeaveNothingHalfBuilt) {
    LogCapture log;
    EXPECT_FALSE(scenes.LoadScene("Nowhere"));
    EXPECT_FALSE(scenes.LoadScene(99));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("\"Nowhere\" is not in the build list"), std::string::npos);
    EXPECT_NE(errors[1].find("no scene at build index 99"), std::string::npos);

    // The request itself is accepted because the scene is known; the broken content is reported
    // through onLoadError instead of the return value.
    EXPECT_TRUE(scenes.LoadScene("Demo"));
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[2], "Scenes/Demo.json: /objects/0/components/0/type: unknown component type \"Nope\"");
    EXPECT_EQ(engine.Find("Broken"), nullptr);
    // A frame is run before looking, so that anything the failed load had queued would show up.
    frames(1);
    EXPECT_TRUE(engine.activeScene().objects().empty());
}

}  // namespace
