// Scheduled calls by operation name: timing in game time, repetition, cancelling, and what they
// survive.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "support/EngineTest.hpp"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 16;  // exact in binary, so due times land on known frames

class InvokeTarget : public Component {
public:
    std::vector<std::string> calls;  // "Op@frame"
    // Calls made on any target, also ones since destroyed.
    static int& total() {
        static int n = 0;
        return n;
    }

    void Ping() { note("Ping"); }
    void Pong() { note("Pong"); }
    // Schedules from inside a running call. Even with a delay of 0, the Ping must not join the
    // pass in progress.
    void Chain() {
        note("Chain");
        Invoke("Ping", 0);
    }
    // Notes the call before throwing, so the journal shows that it ran.
    void Fail() {
        note("Fail");
        throw std::runtime_error("scheduled call failed");
    }
    static void Describe(TypeBuilder& b) {
        b.op("Ping", &InvokeTarget::Ping)
            .op("Pong", &InvokeTarget::Pong)
            .op("Chain", &InvokeTarget::Chain)
            .op("Fail", &InvokeTarget::Fail);
    }

private:
    void note(const char* op) {
        // Counted outside the object as well, so that a test can still check for calls when the
        // component and its list are gone.
        ++total();
        calls.push_back(std::string(op) + "@" + std::to_string(engine().time.frameCount));
    }
};
DUSK_COMPONENT(InvokeTarget);

using Calls = std::vector<std::string>;

class InvokeTest : public testsupport::EngineTest {
protected:
    InvokeTarget& target() { return *object("target").AddComponent<InvokeTarget>(); }
};

TEST_F(InvokeTest, CallsRunOnTheFrameTheirGameTimeIsDue) {
    // Frame n ends at game time (n + 1)/16, so a delay of 0.25 is due on frame 3 and 0.5 on frame
    // 7. Repeating every 0.125 means every second frame: 3, 5, 7 and so on. After six paused
    // frames the clock starts on frame 6, which runs the call with delay 0, and 0.25 is reached on
    // frame 9.
    const struct {
        const char* name;
        std::function<void(InvokeTarget&)> schedule;  // before frame 0, at time 0
        int pausedFrames;                             // frames run at time scale 0 first
        Calls expected;                               // within 12 frames
    } cases[] = {
        {"two pending calls of one name both fire",
         [](InvokeTarget& t) {
             t.Invoke("Ping", 0.25f);
             t.Invoke("Ping", 0.5f);
         },
         0, {"Ping@3", "Ping@7"}},
        {"a delay of 0 runs at the coming frame", [](InvokeTarget& t) { t.Invoke("Ping", 0); }, 0, {"Ping@0"}},
        {"a call scheduled by a call waits for a later pass", [](InvokeTarget& t) { t.Invoke("Chain", 0); }, 0,
         {"Chain@0", "Ping@1"}},
        {"repeating", [](InvokeTarget& t) { t.InvokeRepeating("Ping", 0.25f, 0.125f); }, 0,
         {"Ping@3", "Ping@5", "Ping@7", "Ping@9", "Ping@11"}},
        {"cancel one name",
         [](InvokeTarget& t) {
             t.Invoke("Ping", 0.25f);
             t.Invoke("Pong", 0.25f);
             t.CancelInvoke("Ping");
         },
         0, {"Pong@3"}},
        {"cancel all",
         [](InvokeTarget& t) {
             t.Invoke("Ping", 0.25f);
             t.InvokeRepeating("Pong", 0, 0.125f);
             t.CancelInvoke();
         },
         0, {}},
        {"survive disable and deactivation",
         [](InvokeTarget& t) {
             t.Invoke("Ping", 0.25f);
             t.setEnabled(false);
             t.sceneObject().SetActive(false);
         },
         0, {"Ping@3"}},
        {"stall at time scale 0",
         [](InvokeTarget& t) {
             t.Invoke("Ping", 0);
             t.Invoke("Pong", 0.25f);
         },
         6, {"Ping@6", "Pong@9"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // A new engine for each row, because the expected frame numbers count from frame 0 at time
        // 0.
        Engine e;
        InvokeTarget& t = *e.createObject("target").AddComponent<InvokeTarget>();
        row.schedule(t);
        for (int f = 0; f < 12; ++f) {
            e.time.timeScale = f < row.pausedFrames ? 0.0f : 1.0f;
            e.frame(kFrame);
        }
        EXPECT_EQ(t.calls, row.expected);
    }
}

TEST_F(InvokeTest, CallsDueInOnePassRunEarliestFirstTiesInSchedulingOrder) {
    InvokeTarget& t = target();
    t.Invoke("Chain", 0.25f);
    t.Invoke("Pong", 0.125f);
    t.Invoke("Ping", 0.25f);
    // Lets the long frame below count in full, so that the due times 0.125, 0.25 and 0.25 all fall
    // inside one step.
    engine.time.maximumDeltaTime = 1;
    engine.frame(0.5f);  // all three are due in this frame's pass
    // Pong was scheduled second but is due first. Chain and Ping tie at 0.25 and keep the order in
    // which they were scheduled.
    EXPECT_EQ(t.calls, (Calls{"Pong@0", "Chain@0", "Ping@0"}));
    frames(1, kFrame);
    EXPECT_EQ(t.calls.back(), "Ping@1") << "a call made by a call waits for the next pass";
}

TEST_F(InvokeTest, CancelledAndOrphanedCallsAreDroppedWhileTimeStandsStill) {
    InvokeTarget& kept = target();
    InvokeTarget& doomed = target();
    kept.Invoke("Ping", 1);
    kept.InvokeRepeating("Pong", 1, 1);
    doomed.Invoke("Ping", 1);
    // With time stopped no call can become due, so a call can leave the list only by being
    // dropped.
    engine.time.timeScale = 0;
    kept.CancelInvoke("Pong");
    engine.Destroy(&doomed.sceneObject());
    frames(1, kFrame);
    // Of three scheduled calls, Pong was cancelled and the second target's Ping lost its
    // component, which leaves the first target's Ping.
    EXPECT_EQ(engine.invokes().count(), 1u);
    EXPECT_TRUE(kept.IsInvoking("Ping"));
}

TEST_F(InvokeTest, IsInvokingFollowsPendingCalls) {
    InvokeTarget& t = target();
    EXPECT_FALSE(t.IsInvoking("Ping"));
    t.Invoke("Ping", 0.25f);
    t.InvokeRepeating("Pong", 0, 0.1f);
    EXPECT_TRUE(t.IsInvoking("Ping"));
    // Three frames reach 0.1875, short of the 0.25 delay; the fourth reaches it and the call runs.
    frames(3, kFrame);
    EXPECT_TRUE(t.IsInvoking("Ping"));
    frames(1, kFrame);
    EXPECT_FALSE(t.IsInvoking("Ping")) << "a one-off call is no longer pending once it ran";
    EXPECT_TRUE(t.IsInvoking("Pong"));
    t.CancelInvoke("Pong");
    EXPECT_FALSE(t.IsInvoking("Pong"));
}

TEST_F(InvokeTest, CallsEndWithTheirComponent) {
    InvokeTarget& t = target();
    t.InvokeRepeating("Ping", 0, kFrame);
    frames(2, kFrame);
    ASSERT_EQ(t.calls.size(), 2u);
    // Compares the static total from here on, because t and its list are freed at the end of the
    // next frame.
    const int before = InvokeTarget::total();
    engine.Destroy(&t);
    frames(3, kFrame);
    EXPECT_EQ(InvokeTarget::total(), before);
}

TEST_F(InvokeTest, AnUnknownOperationIsAnErrorAndSchedulesNothing) {
    LogCapture log;
    InvokeTarget& t = target();
    t.Invoke("Nope", 0);
    // Checked before a frame has run: the name is looked up when the call is scheduled, not when
    // it is due.
    EXPECT_EQ(log.count(LogLevel::Error, "\"Nope\""), 1);
    EXPECT_FALSE(t.IsInvoking("Nope"));
    frames(2);
    EXPECT_TRUE(t.calls.empty());
}

TEST_F(InvokeTest, AScheduledCallThatThrowsIsLoggedAndTheFrameGoesOn) {
    LogCapture log;
    InvokeTarget& t = target();
    t.Invoke("Fail", 0);
    // Due in the same pass as Fail and scheduled after it, so it runs only if the exception does
    // not end the pass.
    t.Invoke("Ping", 0);
    frames(1, kFrame);
    EXPECT_EQ(log.count(LogLevel::Error, "scheduled call failed"), 1);
    EXPECT_EQ(t.calls, (Calls{"Fail@0", "Ping@0"}));
}

}  // namespace
}  // namespace engine
