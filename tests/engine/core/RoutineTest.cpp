// Routines: synchronous start, when each kind of wait resumes, stopping, ownership and nesting.
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "HookRecorder.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "support/EngineTest.hpp"

namespace engine {
namespace {

using Journal = std::vector<std::string>;
// Four of these frames make 0.25 s exactly, so a wait of that length started in frame 0 can be
// pinned to frame 4.
constexpr float kFrame = 1.0f / 16;  // exact in binary, so game-time waits land on known frames

// Owns the routines under test and notes their steps in the shared journal.
class Runner : public HookRecorder {
public:
    std::function<Routine(Runner&)> startInUpdate;  // started by the first Update
    // Stays -1 while the wait has not ended, which is how a routine that never resumes shows up.
    int resumedAt = -1;
    int ticks = 0;
    // Kept on the owner so that another routine can find it and stop this one.
    RoutineHandle handle;

    // Replaces the recording Update, so no Update line appears in a Runner's journal. The exchange
    // empties the member before the call, so the routine starts once and not again on later
    // frames.
    void Update() override {
        if (startInUpdate) StartRoutine(std::exchange(startInUpdate, nullptr)(*this));
    }
    // Lets the free coroutines below write to the journal under this component's label.
    void step(std::string_view what) { note(what); }
    int frame() const { return engine().time.frameCount; }
};

// Waits once on `awaiter`, then records the frame.
template <class A>
Routine waitOnce(Ref<Runner> runner, A awaiter) {
    // The awaiter was taken by value, so it lives in the coroutine's own frame for as long as the
    // wait lasts.
    co_await awaiter;
    // The component may have been destroyed during the wait, so the reference is asked again
    // before use.
    if (Runner* r = runner.get()) {
        r->resumedAt = r->frame();
        r->step("resumed");
    }
}

// Counts one tick per frame for ever.
Routine tickForever(Ref<Runner> runner) {
    for (;;) {
        // Runs before the first wait, so starting the routine already counts one tick. The totals
        // in the tests are therefore one more than the frames the routine lived through.
        if (Runner* r = runner.get()) ++r->ticks;
        co_await NextFrame{};
    }
}

// Notes its steps; one frame long.
Routine child(Ref<Runner> self) {
    // Runs inside the parent's co_await, before any frame passes.
    self->step("child begins");
    co_await NextFrame{};
    if (self) self->step("child ends in frame " + std::to_string(self->frame()));
}

// Each awaited child takes one frame, and the parent goes on in the same frame the child ends.
// Started between frames, the second child thus begins in frame 0 and ends in frame 1.
Routine parent(Ref<Runner> self) {
    self->step("parent begins");
    co_await child(self);
    if (self) self->step("parent goes on in frame " + std::to_string(self->frame()));
    co_await child(self);
    if (self) self->step("parent ends in frame " + std::to_string(self->frame()));
}

class RoutineTest : public testsupport::EngineTest {
protected:
    RoutineTest() { HookRecorder::take(); }
    Runner& runner(const char* name = "r") { return *object(name).AddComponent<Runner>(); }
};

// The routines take their component as a parameter, which is copied into the coroutine frame. A
// capture would stay in the lambda object and be valid only as long as that object is.
TEST_F(RoutineTest, StartingRunsSynchronouslyUpToTheFirstWait) {
    Runner& r = runner();
    HookRecorder::take();
    auto body = [](Ref<Runner> self) -> Routine {
        self->step("before");
        co_await NextFrame{};
        if (self) self->step("after");
    };
    RoutineHandle handle = r.StartRoutine(body(&r));
    EXPECT_TRUE(handle);
    EXPECT_EQ(HookRecorder::take(), Journal{"r.before"});
    auto ends = [](Ref<Runner> self) -> Routine {
        self->step("done");
        co_return;
    };
    // The body ran to its end inside the call, as the journal shows, so there is nothing left to
    // stop and the handle is empty.
    EXPECT_FALSE(r.StartRoutine(ends(&r))) << "a routine that ended at once has no handle";
    EXPECT_EQ(HookRecorder::take(), Journal{"r.done"});
}

// Scaled waits need game time to move: at time scale 0 even WaitSeconds 0 never ends, while
// NextFrame and the realtime wait go on. EndOfFrame is the one wait here that ends in the frame it
// began in.
TEST_F(RoutineTest, EachWaitResumesOnItsFrame) {
    const int kNever = -1;
    // The two condition rows capture this by reference, so it has to outlive the table and be
    // reset for each row.
    bool flag = false;
    const struct {
        const char* name;
        std::function<Routine(Runner&)> make;
        float timeScale;
        int expected;  // frame of resumption; the routine starts in frame 0's Update
    } cases[] = {
        {"NextFrame", [](Runner& r) { return waitOnce(&r, NextFrame{}); }, 1, 1},
        {"WaitSeconds 0 never resumes the same frame", [](Runner& r) { return waitOnce(&r, WaitSeconds{0}); }, 1, 1},
        {"WaitSeconds below 0", [](Runner& r) { return waitOnce(&r, WaitSeconds{-1}); }, 1, 1},
        {"WaitSeconds 0.25", [](Runner& r) { return waitOnce(&r, WaitSeconds{0.25f}); }, 1, 4},
        {"WaitSeconds at time scale 0", [](Runner& r) { return waitOnce(&r, WaitSeconds{0.25f}); }, 0, kNever},
        {"WaitSeconds 0 at time scale 0", [](Runner& r) { return waitOnce(&r, WaitSeconds{0}); }, 0, kNever},
        {"NextFrame at time scale 0", [](Runner& r) { return waitOnce(&r, NextFrame{}); }, 0, 1},
        {"realtime at time scale 0", [](Runner& r) { return waitOnce(&r, WaitSecondsRealtime{0.25f}); }, 0, 4},
        {"WaitUntil", [&flag](Runner& r) { return waitOnce(&r, WaitUntil{[&flag] { return flag; }}); }, 1, 3},
        {"WaitWhile", [&flag](Runner& r) { return waitOnce(&r, WaitWhile{[&flag] { return !flag; }}); }, 1, 3},
        {"EndOfFrame", [](Runner& r) { return waitOnce(&r, EndOfFrame{}); }, 1, 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // A new engine for each row restarts the frame count at 0, which the expected numbers rely
        // on.
        Engine e;
        Runner& r = *e.createObject("r").AddComponent<Runner>();
        // Starting from Update puts the wait in the middle of frame 0; the next test covers waits
        // begun between frames.
        r.startInUpdate = row.make;
        e.time.timeScale = row.timeScale;
        flag = false;
        // Twelve frames go well past the latest expected resumption, frame 4, so a routine still
        // waiting then counts as never resumed.
        for (int f = 0; f < 12; ++f) {
            if (f == 3) flag = true;
            e.frame(kFrame);
        }
        EXPECT_EQ(r.resumedAt, row.expected);
    }
}

// Frame 0 has already run, so the coming frame is number 1. A wait begun between frames must not
// lose an extra frame, though the same wait begun in Update does skip the rest of its own frame.
TEST_F(RoutineTest, WaitsStartedBetweenFramesResumeOnTheComingFrame) {
    const struct {
        const char* name;
        std::function<Routine(Runner&)> make;
    } cases[] = {
        {"NextFrame", [](Runner& r) { return waitOnce(&r, NextFrame{}); }},
        {"WaitSeconds 0", [](Runner& r) { return waitOnce(&r, WaitSeconds{0}); }},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        Engine e;
        e.frame(kFrame);
        Runner& r = *e.createObject("r").AddComponent<Runner>();
        r.StartRoutine(row.make(r));
        e.frame(kFrame);
        EXPECT_EQ(r.resumedAt, 1);
    }
}

TEST_F(RoutineTest, EndOfFrameResumesAfterLateUpdate) {
    Runner& r = runner();
    r.startInUpdate = [](Runner& self) { return waitOnce(&self, EndOfFrame{}); };
    frames(1);
    EXPECT_EQ(HookRecorder::take(), (Journal{"r.Awake", "r.OnEnable", "r.Start", "r.LateUpdate", "r.resumed"}));
}

// Start order decides the count: the victim started first, so in frame 1 it ticks before the
// killer stops it. Started the other way round, it would end with 2.
TEST_F(RoutineTest, StopByHandleFromInsideAnotherRoutine) {
    Runner& victim = runner("victim");
    Runner& killer = runner("killer");
    victim.handle = victim.StartRoutine(tickForever(&victim));
    auto kill = [](Ref<Runner> self, Ref<Runner> target) -> Routine {
        co_await NextFrame{};
        co_await NextFrame{};
        if (Runner* t = target.get()) t->StopRoutine(t->handle);
        if (self) self->step("stopped it");
    };
    killer.StartRoutine(kill(&killer, &victim));
    frames(5);
    // Ticks when started and in frames 0 and 1; in frame 1 the killer, resumed after it, stops it.
    EXPECT_EQ(victim.ticks, 3);
    // More frames show that the stopped routine stays stopped.
    frames(3);
    EXPECT_EQ(victim.ticks, 3);
}

TEST_F(RoutineTest, EndOnDeactivationOrDestructionButSurviveComponentDisable) {
    Runner& r = runner();
    // One tick on starting and one in each of two frames make 3; two more frames with the
    // component disabled make 5.
    r.StartRoutine(tickForever(&r));
    frames(2);
    EXPECT_EQ(r.ticks, 3);
    r.setEnabled(false);
    frames(2);
    EXPECT_EQ(r.ticks, 5) << "disabling the component alone must not end its routines";
    r.setEnabled(true);
    r.sceneObject().SetActive(false);
    frames(2);
    // Activating the object again must not revive the old routine, so the count stays at 5.
    r.sceneObject().SetActive(true);
    frames(2);
    EXPECT_EQ(r.ticks, 5) << "deactivation ends routines for good";
    EXPECT_TRUE(r.StartRoutine(tickForever(&r))) << "active again: new routines start";
    EXPECT_EQ(r.ticks, 6);

    r.sceneObject().SetActive(false);
    // The body is not even run up to its first wait, which is why ticks stays at 6.
    EXPECT_FALSE(r.StartRoutine(tickForever(&r))) << "an inactive object starts no routine";
    EXPECT_EQ(r.ticks, 6);

    Runner& doomed = runner("doomed");
    doomed.StartRoutine(tickForever(&doomed));
    Ref<Runner> doomedRef = &doomed;
    // The destroyed object still owns a waiting routine; later frames must neither resume it nor
    // keep the component alive.
    engine.Destroy(&doomed.sceneObject());
    frames(2);
    EXPECT_FALSE(doomedRef);
}

TEST_F(RoutineTest, StopAllEndsOnlyThisComponentsRoutines) {
    Runner& a = runner("a");
    Runner& b = runner("b");
    a.StartRoutine(tickForever(&a));
    a.StartRoutine(tickForever(&a));
    b.StartRoutine(tickForever(&b));
    // Both of a's routines had ticked once on starting, hence 2 in all; b's goes on for two frames
    // and reaches 3.
    a.StopAllRoutines();
    frames(2);
    EXPECT_EQ(a.ticks, 2);
    EXPECT_EQ(b.ticks, 3);
}

TEST_F(RoutineTest, AwaitingAChildRoutineContinuesInTheFrameTheChildEnds) {
    Runner& r = runner();
    HookRecorder::take();
    r.StartRoutine(parent(&r));
    EXPECT_EQ(HookRecorder::take(), (Journal{"r.parent begins", "r.child begins"}));
    frames(3);
    // Routines resume after Start and before LateUpdate. The third frame adds only a LateUpdate,
    // as the parent is finished by then.
    EXPECT_EQ(HookRecorder::take(),
              (Journal{"r.Start", "r.child ends in frame 0", "r.parent goes on in frame 0", "r.child begins",
                       "r.LateUpdate", "r.child ends in frame 1", "r.parent ends in frame 1", "r.LateUpdate",
                       "r.LateUpdate"}));
}

// The condition is asked while the engine runs a frame, so its exception must be caught there. One
// error over three frames shows that it is not asked again, and the tick routine on the same
// component reaches 1 + 3 = 4.
TEST_F(RoutineTest, AWaitConditionThatThrowsEndsItsRoutineOnly) {
    LogCapture log;
    Runner& r = runner();
    r.StartRoutine(waitOnce(&r, WaitUntil{[]() -> bool { throw std::runtime_error("bad condition"); }}));
    r.StartRoutine(tickForever(&r));
    frames(3);
    EXPECT_EQ(log.count(LogLevel::Error, "bad condition"), 1);
    EXPECT_EQ(r.resumedAt, -1);
    EXPECT_EQ(r.ticks, 4);
}

// Started as b, a, b although a was created first, so the result can match neither creation order
// nor grouping by component.
TEST_F(RoutineTest, RoutinesResumeInStartOrder) {
    Runner& a = runner("a");
    Runner& b = runner("b");
    auto loop = [](Ref<Runner> self, const char* name) -> Routine {
        for (;;) {
            co_await NextFrame{};
            if (self) self->step(name);
        }
    };
    b.StartRoutine(loop(&b, "first"));
    a.StartRoutine(loop(&a, "second"));
    b.StartRoutine(loop(&b, "third"));
    frames(1);
    // Keeps the routine steps and drops the lifecycle lines that share the journal.
    Journal steps;
    for (const std::string& line : HookRecorder::take())
        if (!line.ends_with("Awake") && !line.ends_with("OnEnable") && !line.ends_with("Start") &&
            !line.ends_with("LateUpdate"))
            steps.push_back(line);
    EXPECT_EQ(steps, (Journal{"b.first", "a.second", "b.third"}));
}

}  // namespace
}  // namespace engine
