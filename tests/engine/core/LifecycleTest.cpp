// Lifecycle order: Awake, OnEnable, Start, Update, LateUpdate, OnDisable for every way an object or
// component comes to life, and the per-type execution order.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/EngineTest.hpp"
#include "HookRecorder.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

// Execution order is set per type, so two empty subclasses are needed to place recorders before
// and after the plain one.
class EarlyRecorder : public HookRecorder {};
class LateRecorder : public HookRecorder {};

class LifecycleTest : public testsupport::EngineTest {
protected:
    LifecycleTest() {
        HookRecorder::take();
        // Lower numbers run first. The plain HookRecorder has no entry and falls between -10 and
        // 10.
        engine.setExecutionOrder({{TypeRegistry::of<EarlyRecorder>().name, -10}, {TypeRegistry::of<LateRecorder>().name, 10}});
    }
};

template <class T = HookRecorder>
T& record(SceneObject& o, const char* label = "") {
    // The label is set after AddComponent, so on an active object in a running scene Awake and
    // OnEnable have already been noted under the object's name. In a scene build or on an inactive
    // object waking comes later and uses the label.
    T* r = o.AddComponent<T>();
    r->label = label;
    return *r;
}

TEST_F(LifecycleTest, SceneSwitchWakesEverythingInExecutionOrderBeforeAnyStart) {
    engine.switchScene("Level", 3, [&](Scene&) {
        SceneObject& a = engine.createObject("a");
        record<LateRecorder>(a, "a.late");
        record(a, "a.mid");
        SceneObject& b = engine.createObject("b", &a);
        record<EarlyRecorder>(b, "b.early");
        record(b, "b.mid");
    });
    EXPECT_EQ(engine.activeScene().name(), "Level");
    EXPECT_EQ(engine.activeScene().buildIndex(), 3);
    // Execution order goes before hierarchy: b.early wakes first although b is the child and was
    // made second. The two plain recorders have equal order and follow creation. No Start appears
    // until a frame runs.
    EXPECT_EQ(HookRecorder::take(), (Journal{"b.early.Awake", "b.early.OnEnable", "a.mid.Awake", "a.mid.OnEnable",
                                             "b.mid.Awake", "b.mid.OnEnable", "a.late.Awake", "a.late.OnEnable"}));
    frames(1);
    EXPECT_EQ(HookRecorder::take(),
              (Journal{"b.early.Start", "a.mid.Start", "b.mid.Start", "a.late.Start",                  //
                       "b.early.Update", "a.mid.Update", "b.mid.Update", "a.late.Update",              //
                       "b.early.LateUpdate", "a.mid.LateUpdate", "b.mid.LateUpdate", "a.late.LateUpdate"}));
}

class SceneSwitcher : public Component {
public:
    void Update() override {
        // The build runs once this scene, and so this component, is gone.
        engine().switchScene("Next", 4, [&e = engine()](Scene&) { record(e.createObject("new")); });
    }
};

TEST_F(LifecycleTest, SceneSwitchRequestedInUpdateHappensAtTheEndOfTheFrame) {
    SceneObject& old = object("old");
    record(old);
    old.AddComponent<SceneSwitcher>();
    HookRecorder::take();
    frames(1);
    // The old scene finishes its frame, LateUpdate included, before it is torn down. The new
    // object wakes in that same frame but waits for the next one to start.
    EXPECT_EQ(HookRecorder::take(), (Journal{"old.Start", "old.Update", "old.LateUpdate", "old.OnDisable",
                                             "old.OnDestroy", "new.Awake", "new.OnEnable"}));
    EXPECT_EQ(engine.activeScene().name(), "Next");
    frames(1);
    EXPECT_EQ(HookRecorder::take(), (Journal{"new.Start", "new.Update", "new.LateUpdate"}));
}

// One way of bringing components to life: `prepare` builds (and may wake) something, two idle
// frames pass, `act` brings it to life, then one frame runs.
struct Route {
    const char* name;
    // `keep` carries the object from prepare to act. It may point to a template first and to its
    // clone afterwards.
    std::function<void(Engine&, Ref<SceneObject>&)> prepare;
    Journal onPrepare;
    std::function<void(Engine&, Ref<SceneObject>&)> act;
    Journal onAct;
    Journal nextFrame;
};

// A template "t" with a child "c" whose recorder runs early.
SceneObject& buildTemplate(Engine& e, bool active) {
    // Objects in the template scene do not wake, even active ones, which is why the first route
    // expects no lines from prepare.
    SceneObject& t = e.createObject("t", nullptr, &e.templateScene());
    record(t);
    record<EarlyRecorder>(e.createObject("c", &t));
    t.SetActive(active);
    return t;
}

// The child comes first because its recorder is an EarlyRecorder, not because of its place in the
// tree.
const Journal kTemplateWakes{"c.Awake", "c.OnEnable", "t.Awake", "t.OnEnable"};
const Journal kTemplateFirstFrame{"c.Start", "t.Start", "c.Update", "t.Update", "c.LateUpdate", "t.LateUpdate"};
const Journal kFirstFrame{"o.Start", "o.Update", "o.LateUpdate"};

const Route kRoutes[] = {
    {"clone of an active template",
     [](Engine& e, Ref<SceneObject>& keep) { keep = &buildTemplate(e, true); },
     {},
     [](Engine& e, Ref<SceneObject>& keep) { keep = &e.Instantiate(*keep); },
     kTemplateWakes,
     kTemplateFirstFrame},
    {"activation of an inactive clone",
     [](Engine& e, Ref<SceneObject>& keep) { keep = &e.Instantiate(buildTemplate(e, false)); },
     {},
     [](Engine&, Ref<SceneObject>& keep) { keep->SetActive(true); },
     kTemplateWakes,
     kTemplateFirstFrame},
    {"component added at run time",
     [](Engine& e, Ref<SceneObject>& keep) { keep = &e.createObject("o"); },
     {},
     [](Engine&, Ref<SceneObject>& keep) { record(*keep); },
     {"o.Awake", "o.OnEnable"},
     kFirstFrame},
    {"component enabled after creation",
     [](Engine& e, Ref<SceneObject>& keep) {
         // Deactivated before the recorder is added, so the component is already disabled when the
         // object wakes: it gets Awake but no OnEnable.
         SceneObject& o = e.createObject("o");
         o.SetActive(false);
         record(o).setEnabled(false);
         o.SetActive(true);
         keep = &o;
     },
     {"o.Awake"},
     [](Engine&, Ref<SceneObject>& keep) { keep->GetComponent<HookRecorder>()->setEnabled(true); },
     {"o.OnEnable"},
     kFirstFrame},
    {"component disabled before its Start",
     [](Engine& e, Ref<SceneObject>& keep) {
         // Here the object is active, so the recorder wakes and is enabled as it is added, and
         // disabling it then gives an OnDisable. It still owes its Start, which comes after it is
         // enabled again.
         keep = &e.createObject("o");
         record(*keep).setEnabled(false);
     },
     {"o.Awake", "o.OnEnable", "o.OnDisable"},
     [](Engine&, Ref<SceneObject>& keep) { keep->GetComponent<HookRecorder>()->setEnabled(true); },
     {"o.OnEnable"},
     kFirstFrame},
    {"activation with one disabled component",
     [](Engine& e, Ref<SceneObject>& keep) {
         SceneObject& o = e.createObject("o");
         o.SetActive(false);
         record(o);
         // The disabled recorder gets its Awake along with the object, but no OnEnable, Start or
         // Update, so the next frame shows just the other one.
         record(o, "off").setEnabled(false);
         keep = &o;
     },
     {},
     [](Engine&, Ref<SceneObject>& keep) { keep->SetActive(true); },
     {"o.Awake", "o.OnEnable", "off.Awake"},
     kFirstFrame},
};

TEST_F(LifecycleTest, EveryRouteWakesFirstAndStartsBeforeItsFirstUpdate) {
    for (const Route& route : kRoutes) {
        SCOPED_TRACE(route.name);
        Ref<SceneObject> keep;
        route.prepare(engine, keep);
        EXPECT_EQ(HookRecorder::take(), route.onPrepare);
        frames(2);
        EXPECT_EQ(HookRecorder::take(), Journal{}) << "nothing may run before the act";
        // act dereferences `keep`, so the row cannot go on without an object.
        ASSERT_TRUE(keep);
        route.act(engine, keep);
        EXPECT_EQ(HookRecorder::take(), route.onAct);
        frames(1);
        EXPECT_EQ(HookRecorder::take(), route.nextFrame);
        // Destroys the object brought to life, so that it adds no lines to the next route. A
        // template left behind by the clone routes stays silent.
        engine.Destroy(keep.get());
        frames(1);
        HookRecorder::take();
    }
}

TEST_F(LifecycleTest, WithinOneTypeCreationOrderDecidesEvenWhenWokenLater) {
    SceneObject& first = object("first");
    first.SetActive(false);
    record(first);
    record(object("second"));
    SceneObject& third = object("third");
    third.SetActive(false);
    record(third);
    record(object("fourth"));
    frames(1);
    // Woken in one frame, the later-made first: both take their place among the others.
    third.SetActive(true);
    first.SetActive(true);
    // Both run their Start in this frame, and its lines are dropped. The next frame then holds
    // nothing but updates, in their settled order.
    frames(1);
    HookRecorder::take();
    frames(1);
    EXPECT_EQ(HookRecorder::take(), (Journal{"first.Update", "second.Update", "third.Update", "fourth.Update",
                                             "first.LateUpdate", "second.LateUpdate", "third.LateUpdate",
                                             "fourth.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivationReachesEnabledComponentsBelowAndReactivationSkipsStart) {
    SceneObject& parent = object("p");
    record(parent);
    SceneObject& child = object("c", &parent);
    record(child);
    // Disabled on its own account, so switching the parent off and on must not produce a line
    // labelled "off".
    record(child, "off").setEnabled(false);
    frames(1);
    HookRecorder::take();

    parent.SetActive(false);
    // The child's own flag stays set while the parent is off; that flag is what lets it come back
    // when the parent does.
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_EQ(HookRecorder::take(), (Journal{"p.OnDisable", "c.OnDisable"}));
    frames(1);
    EXPECT_EQ(HookRecorder::take(), Journal{});
    parent.SetActive(true);
    // Neither Awake nor Start is repeated, as both run once in a component's life.
    EXPECT_EQ(HookRecorder::take(), (Journal{"p.OnEnable", "c.OnEnable"}));
    frames(1);
    EXPECT_EQ(HookRecorder::take(), (Journal{"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate"}));
}

class ThrowingRecorder : public HookRecorder {
public:
    void Update() override {
        // Notes the hook itself before it throws, so the journal shows where the failing call
        // stood in the order.
        note("Update");
        throw std::runtime_error("boom");
    }
};

TEST_F(LifecycleTest, AHookThatThrowsIsLoggedAndItsComponentStoppedCleanly) {
    LogCapture log;
    ThrowingRecorder& thrower = record<ThrowingRecorder>(object("bad"));
    record(object("good"));
    frames(1);
    EXPECT_EQ(log.count(LogLevel::Error, "boom"), 1);
    EXPECT_FALSE(thrower.enabled());
    // The failing component is disabled right after its Update, before the next component's turn,
    // and so gets no LateUpdate. The good recorder goes through its whole frame.
    EXPECT_EQ(HookRecorder::take(), (Journal{"bad.Awake", "bad.OnEnable", "good.Awake", "good.OnEnable", "bad.Start",
                                             "good.Start", "bad.Update", "bad.OnDisable", "good.Update",
                                             "good.LateUpdate"}));
    frames(1);
    EXPECT_EQ(HookRecorder::take(), (Journal{"good.Update", "good.LateUpdate"}));
    // A component stopped by an exception can be enabled again by hand, and it gets OnEnable
    // without a second Awake.
    thrower.setEnabled(true);
    EXPECT_EQ(HookRecorder::take(), (Journal{"bad.OnEnable"}));
}

}  // namespace
}  // namespace engine
