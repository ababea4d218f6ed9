// Scene switches: what is kept, what goes, and switches asked for at awkward moments.
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "HookRecorder.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "support/EngineTest.hpp"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

class SceneTest : public testsupport::EngineTest {
protected:
    SceneTest() { HookRecorder::take(); }
    // The builder is captured by copy, so it is still valid if the switch runs after this call has
    // returned. Calling an empty std::function throws, hence the check for switches that build
    // nothing.
    void switchTo(const char* name, std::function<void()> build = {}) {
        engine.switchScene(name, 1, [build](Scene&) {
            if (build) build();
        });
    }
};

TEST_F(SceneTest, KeptObjectsSurviveASwitchAndTheRestGo) {
    SceneObject& kept = object("kept");
    kept.AddComponent<HookRecorder>();
    object("keptChild", &kept).AddComponent<HookRecorder>();
    engine.DontDestroyOnLoad(kept);
    object("local").AddComponent<HookRecorder>();
    // One frame gets Start out of the way and moves the clock off zero, so that the later check on
    // game time means something.
    frames(1);
    const double timeBefore = engine.time.time;
    HookRecorder::take();

    switchTo("Next", [this] { object("fresh").AddComponent<HookRecorder>(); });
    // The old scene is torn down completely before the new one is built. Both happen inside the
    // call, as no frame or hook is running; Start of the new object waits for the next frame.
    EXPECT_EQ(HookRecorder::take(), (Journal{"local.OnDisable", "local.OnDestroy", "fresh.Awake", "fresh.OnEnable"}));
    EXPECT_EQ(engine.activeScene().name(), "Next");
    EXPECT_EQ(engine.Find("local"), nullptr);
    EXPECT_EQ(engine.Find("kept"), &kept);
    EXPECT_EQ(&kept.scene(), &engine.persistentScene());
    // Keeping an object moves its whole subtree, so the child needs no call of its own.
    EXPECT_EQ(&kept.findChild("keptChild")->scene(), &engine.persistentScene());
    EXPECT_EQ(engine.time.timeSinceLevelLoad, 0);
    EXPECT_EQ(engine.time.time, timeBefore) << "game time is not reset by a scene load";
    frames(1);
    EXPECT_EQ(HookRecorder::take(), (Journal{"fresh.Start", "kept.Update", "keptChild.Update", "fresh.Update",
                                             "kept.LateUpdate", "keptChild.LateUpdate", "fresh.LateUpdate"}));
}

TEST_F(SceneTest, AChildLivesInItsParentsScene) {
    SceneObject& kept = object("kept");
    engine.DontDestroyOnLoad(kept);
    SceneObject& adopted = object("adopted");
    adopted.AddComponent<HookRecorder>();
    object("grandchild", &adopted);
    // Reparenting under a kept object carries adopted and its grandchild into the persistent
    // scene. lent makes the opposite trip below: it begins under kept and is moved out to the
    // level.
    adopted.transform().setParent(&kept);
    EXPECT_EQ(&adopted.scene(), &engine.persistentScene());
    EXPECT_EQ(&adopted.findChild("grandchild")->scene(), &engine.persistentScene());

    SceneObject& level = object("level");
    SceneObject& lent = object("lent", &kept);
    lent.AddComponent<HookRecorder>();
    lent.transform().setParent(&level);
    EXPECT_EQ(&lent.scene(), &engine.activeScene());

    frames(1);
    HookRecorder::take();
    switchTo("Next");
    EXPECT_EQ(engine.Find("adopted"), &adopted);
    EXPECT_EQ(engine.Find("lent"), nullptr) << "handed to the level, it goes with the level";
    EXPECT_EQ(HookRecorder::take(), (Journal{"lent.OnDisable", "lent.OnDestroy"}));
    frames(2);
    EXPECT_EQ(HookRecorder::take(), (Journal{"adopted.Update", "adopted.LateUpdate", "adopted.Update", "adopted.LateUpdate"}));
}

// Leaves something behind when it goes, as dying enemies drop pickups.
class Dropper : public Component {
public:
    void OnDestroy() override { engine().createObject("drop").AddComponent<HookRecorder>(); }
};

// The object made by OnDestroy wakes at once, while its scene is closing, so the teardown has to
// pick it up as well. Otherwise it would leak into the next scene, which the two idle frames at
// the end would reveal.
TEST_F(SceneTest, ObjectsMadeWhileASceneClosesCloseWithIt) {
    object("enemy").AddComponent<Dropper>();
    frames(1);
    switchTo("Next");
    EXPECT_EQ(HookRecorder::take(), (Journal{"drop.Awake", "drop.OnEnable", "drop.OnDisable", "drop.OnDestroy"}));
    EXPECT_EQ(engine.Find("drop"), nullptr);
    frames(2);
    EXPECT_EQ(HookRecorder::take(), Journal{});
}

// Asks for another scene as soon as it wakes, as a splash screen does.
class Forwarder : public Component {
public:
    // The builder runs after the old scene, and this component with it, has been destroyed. It
    // therefore captures a reference to the engine and not this.
    void Awake() override {
        engine().switchScene("Third", 3,
                             [&e = engine()](Scene&) { e.createObject("third").AddComponent<HookRecorder>(); });
    }
};

// The request comes from inside the builder, before it has finished, so it can only be noted. The
// second scene completes its build and lives through one whole frame, Start to LateUpdate, before
// it is torn down for the third.
TEST_F(SceneTest, ASwitchAskedForDuringABuildFollowsAtTheNextFrameEnd) {
    switchTo("Second", [this] {
        SceneObject& second = object("second");
        second.AddComponent<Forwarder>();
        second.AddComponent<HookRecorder>();
    });
    EXPECT_EQ(engine.activeScene().name(), "Second");
    EXPECT_TRUE(engine.sceneSwitchPending());
    EXPECT_EQ(HookRecorder::take(), (Journal{"second.Awake", "second.OnEnable"}));
    frames(1);
    EXPECT_EQ(engine.activeScene().name(), "Third");
    EXPECT_FALSE(engine.sceneSwitchPending());
    EXPECT_EQ(HookRecorder::take(), (Journal{"second.Start", "second.Update", "second.LateUpdate", "second.OnDisable",
                                             "second.OnDestroy", "third.Awake", "third.OnEnable"}));
}

TEST_F(SceneTest, ASwitchAskedForFromAHookBetweenFramesWaitsForTheFrameEnd) {
    SceneObject& caller = object("caller");
    caller.AddComponent<Forwarder>();  // its Awake asks for "Third" outside any frame
    // The object must still be usable after its hook asked for the switch; replacing the scene on
    // the spot would leave caller dangling here.
    caller.AddComponent<HookRecorder>();
    EXPECT_TRUE(engine.sceneSwitchPending());
    EXPECT_NE(engine.activeScene().name(), "Third") << "the hook's own object is still there";
    EXPECT_EQ(HookRecorder::take(), (Journal{"caller.Awake", "caller.OnEnable"}));
    frames(1);
    EXPECT_EQ(engine.activeScene().name(), "Third");
    EXPECT_EQ(HookRecorder::take(), (Journal{"caller.Start", "caller.Update", "caller.LateUpdate", "caller.OnDisable",
                                             "caller.OnDestroy", "third.Awake", "third.OnEnable"}));
}

// 36000 frames of 1/60 s make 600 s. Fixed time moves in whole steps of 0.02 s, so it gets a wider
// tolerance than the other totals.
TEST_F(SceneTest, TimeTotalsAccumulateWithoutDrift) {
    frames(36000);
    // A float total would read 599.898; the frame time itself is a float 1/60.
    EXPECT_NEAR(engine.time.time, 600.0, 1e-4);
    EXPECT_NEAR(engine.time.unscaledTime, 600.0, 1e-4);
    EXPECT_NEAR(engine.time.timeSinceLevelLoad, 600.0, 1e-4);
    EXPECT_NEAR(engine.time.fixedTime, 600.0, 0.02 + 1e-4) << "within one fixed step";
}

// Six frames of 1/60 s last exactly as long as five steps of 0.02 s, so the pattern of steps
// repeats every six frames. Running 1 to 5 extra frames before each switch therefore tries every
// other position in that cycle, and the switch must clear the time left over from it.
TEST_F(SceneTest, ANewSceneTakesItsFixedStepsOnTheFramesAFreshEngineWould) {
    // Fixed steps of 0.02 s in frames of 1/60 s fall unevenly; a replayed level must meet them the same way.
    auto stepsPerFrame = [this] {
        std::vector<int> steps;
        for (int i = 0; i < 6; ++i) {
            const double before = engine.time.fixedTime;
            frames(1);
            // The quotient of two doubles can fall just short of a whole number, so it is rounded;
            // a plain cast could turn 0.9999 into 0.
            steps.push_back(static_cast<int>(std::lround((engine.time.fixedTime - before) / engine.time.fixedDeltaTime)));
        }
        return steps;
    };
    const std::vector<int> fresh = stepsPerFrame();
    for (int runFrames : {1, 2, 3, 4, 5}) {
        frames(runFrames);
        switchTo("Again");
        EXPECT_EQ(stepsPerFrame(), fresh) << "after a scene of " << runFrames << " frames";
    }
}

// The exception ends at the engine, which logs it once. The half-built scene still becomes the
// active one, and the object made before the throw has already been woken and stays.
TEST_F(SceneTest, ABuildThatThrowsIsReportedAndKeepsWhatItMade) {
    LogCapture log;
    switchTo("Broken", [this] {
        object("made").AddComponent<HookRecorder>();
        throw std::runtime_error("no such file");
    });
    EXPECT_EQ(log.count(LogLevel::Error, "no such file"), 1);
    EXPECT_EQ(engine.activeScene().name(), "Broken");
    EXPECT_EQ(HookRecorder::take(), (Journal{"made.Awake", "made.OnEnable"}));
    switchTo("Next");
    EXPECT_EQ(engine.activeScene().name(), "Next") << "later switches still work";
}

}  // namespace
}  // namespace engine
