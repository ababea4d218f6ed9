// Destruction: gone at once for handles and lookups, memory released at the end of the frame, safe
// from inside any callback, delayed destroys in game time (also on inactive objects).
#include <algorithm>
#include <string>
#include <vector>

#include "HookRecorder.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/EngineSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "support/EngineTest.hpp"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

// A recorder that counts how many of its kind have been released.
class Counted : public HookRecorder {
public:
    // Counting in the destructor makes the counter move when memory is really freed, not when
    // Destroy is called. The counter is static and keeps growing across tests, so a test compares
    // it with a value it read beforehand.
    ~Counted() override { ++released(); }
    static int& released() {
        static int n = 0;
        return n;
    }
};

// Reads the release counter in the last system hook before deferred destruction.
class ReleaseProbe : public EngineSystem {
public:
    // -1 means endFrame has not run yet, and no release count can equal it.
    int atEndFrame = -1;
    void endFrame(Engine&) override { atEndFrame = Counted::released(); }
};

// What a contact system calls on every component that listens.
class ContactListener {
public:
    virtual ~ContactListener() = default;
    virtual void OnContact() = 0;
};

// Calls OnContact on every listener from inside each fixed step, as physics contacts do.
class ContactSystem : public EngineSystem {
public:
    void fixedStep(Engine& e) override {
        // The listeners are collected as Refs before the first call because a callback may destroy
        // its own object or another listener. A Ref to a destroyed component gives null and is
        // skipped, where a plain pointer would still be called.
        std::vector<Ref<ContactListener>> listeners;
        for (ContactListener* l : e.FindObjectsOfType<ContactListener>()) listeners.push_back(l);
        // ContactListener does not derive from Component, so guarded() needs a cross-cast through
        // the object's full type. The reference form throws std::bad_cast for a listener that is
        // not a component.
        for (const auto& ref : listeners)
            if (ContactListener* l = ref.get())
                e.guarded(*dynamic_cast<Component*>(l), "OnContact", [l] { l->OnContact(); });
    }
};

// Picks the callback from which SelfDestroyer calls Die. Message has no branch in that class,
// because there the call comes from Messenger through the operation name.
enum class DieIn { Update, Routine, Message, Contact, ScheduledCall };

class SelfDestroyer : public Counted, public ContactListener {
public:
    DieIn where = DieIn::Update;
    int touched = 0;

    // Routine and ScheduledCall are armed here and strike later; the other ways wait for their own
    // callback.
    void Start() override {
        Counted::Start();
        if (where == DieIn::Routine) StartRoutine(DieNextFrame());
        if (where == DieIn::ScheduledCall) Invoke("Die", 0);
    }
    void Update() override {
        Counted::Update();
        if (where == DieIn::Update) Die();
    }
    void OnContact() override {
        if (where == DieIn::Contact) Die();
    }
    // Destroy runs the OnDisable and OnDestroy hooks before it returns, so their journal lines
    // land between "Die" and "after".
    void Die() {
        note("Die");
        engine().Destroy(&sceneObject());
        // Still our own memory until the frame ends.
        touched = static_cast<int>(label.size()) + static_cast<int>(sceneObject().components().size());
        note("after");
    }
    static void Describe(TypeBuilder& b) {
        // The base call keeps "label" and "Ping" described for this type too. The "Die" operation
        // is what Invoke and SendMessage look up by name.
        HookRecorder::Describe(b);
        b.op("Die", &SelfDestroyer::Die);
    }

private:
    // The second wait must not resume, since the object is destroyed by then. If it did, "never"
    // would follow "after" in the journal and the comparison of the ending would fail.
    Routine DieNextFrame() {
        co_await NextFrame{};
        Die();
        co_await NextFrame{};
        note("never");
    }
};
DUSK_COMPONENT(SelfDestroyer);

// Sends "Die" to its target from its Update.
class Messenger : public Component {
public:
    Ref<SceneObject> target;
    void Update() override {
        // The Ref turns null once the target is destroyed, so later frames send nothing and Die is
        // not reached twice.
        if (SceneObject* t = target.get()) engine().SendMessage(*t, "Die");
    }
};

class DestructionTest : public testsupport::EngineTest {
protected:
    // The journal is static, so lines left by an earlier test are thrown away first.
    DestructionTest() { HookRecorder::take(); }
};

TEST_F(DestructionTest, HandlesAndLookupsEmptyAtOnceMemoryReleasedAtTheEndOfTheFrame) {
    ReleaseProbe& probe = engine.addSystem<ReleaseProbe>();
    SceneObject& victim = object("victim");
    Counted& counted = *victim.AddComponent<Counted>();
    SceneObject& kid = object("kid", &victim);
    kid.AddComponent<Counted>();
    // Runs the first frame and drops its lines, so that the journal below holds just what Destroy
    // causes.
    frames(1);
    HookRecorder::take();
    Ref<SceneObject> victimRef = &victim, kidRef = &kid;
    Ref<Counted> countedRef = &counted;
    const int releasedBefore = Counted::released();

    engine.Destroy(&victim);
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(kidRef);
    EXPECT_FALSE(countedRef);
    EXPECT_EQ(engine.Find("victim"), nullptr);
    EXPECT_EQ(engine.Find("kid"), nullptr);
    EXPECT_TRUE(engine.FindObjectsOfType<Counted>().empty());
    // The whole subtree is disabled before the first OnDestroy, and within each pass the parent
    // comes before the child.
    EXPECT_EQ(HookRecorder::take(), (Journal{"victim.OnDisable", "kid.OnDisable", "victim.OnDestroy", "kid.OnDestroy"}));
    engine.Destroy(&victim);  // a second destroy changes nothing
    engine.Destroy(nullptr);
    EXPECT_EQ(HookRecorder::take(), Journal{});
    EXPECT_EQ(Counted::released(), releasedBefore);

    frames(1);
    // The probe ran inside this frame and still saw the old count, while after the frame the count
    // is two higher: one for the victim's component and one for the kid's.
    EXPECT_EQ(probe.atEndFrame, releasedBefore) << "released before the frame's end";
    EXPECT_EQ(Counted::released(), releasedBefore + 2);
    EXPECT_EQ(HookRecorder::take(), Journal{});
}

TEST_F(DestructionTest, DestroyingOneselfInsideAnyCallbackIsSafe) {
    engine.addSystem<ContactSystem>();
    const struct {
        const char* name;
        DieIn where;
    } cases[] = {
        {"Update", DieIn::Update},
        {"routine", DieIn::Routine},
        {"message", DieIn::Message},
        {"contact callback", DieIn::Contact},
        {"scheduled call", DieIn::ScheduledCall},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        engine.beginBatch();
        SceneObject& x = object("x");
        SelfDestroyer& destroyer = *x.AddComponent<SelfDestroyer>();
        destroyer.where = row.where;
        // A second Counted on the same object, so each row releases two. Its label keeps its lines
        // apart from those of the destroyer, which uses the object's name.
        x.AddComponent<Counted>()->label = "sib";
        SceneObject& bystander = object("by");
        bystander.AddComponent<HookRecorder>();
        if (row.where == DieIn::Message) object("messenger").AddComponent<Messenger>()->target = &x;
        engine.endBatch();
        Ref<SceneObject> xRef = &x;
        const int releasedBefore = Counted::released();

        // Three frames leave room for the slower ways: the routine, for one, starts in the first
        // frame and calls Die in a later one.
        frames(3);
        EXPECT_FALSE(xRef);
        EXPECT_EQ(Counted::released(), releasedBefore + 2);
        // Lines of the bystander are left out, because they continue after x is gone and would
        // hide the ending.
        Journal mine;
        for (const std::string& line : HookRecorder::take())
            if (line.starts_with("x.") || line.starts_with("sib.")) mine.push_back(line);
        // Only the tail is compared, since the lines before it depend on the row. The hooks of
        // both components sit between "x.Die" and "x.after" because Destroy calls them directly.
        const Journal ending{"x.Die", "x.OnDisable", "sib.OnDisable", "x.OnDestroy", "sib.OnDestroy", "x.after"};
        // Must stop the test when it fails: with fewer lines than the ending has, the iterator
        // computed below would point before the start of the vector.
        ASSERT_GE(mine.size(), ending.size());
        EXPECT_TRUE(std::equal(ending.begin(), ending.end(), mine.end() - ending.size()))
            << "nothing may reach the object after it is destroyed";
        EXPECT_EQ(std::count(mine.begin(), mine.end(), "x.Die"), 1);

        frames(1);
        EXPECT_EQ(HookRecorder::take(), (Journal{"by.Update", "by.LateUpdate"}));
        // Clears away what this row made, so that the next row does not get a second bystander or
        // an old messenger in its journal.
        engine.Destroy(&bystander);
        if (SceneObject* m = engine.Find("messenger")) engine.Destroy(m);
        frames(1);
        HookRecorder::take();
    }
}

TEST_F(DestructionTest, DelayedDestroyRunsInGameTimeAlsoOnInactiveObjects) {
    const struct {
        const char* name;
        bool deactivate;
        float timeScale;
        bool gone;
    } cases[] = {
        {"active", false, 1, true},
        {"inactive", true, 1, true},
        {"time scale 0 stalls it", false, 0, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        SceneObject& o = object("o");
        o.AddComponent<HookRecorder>();
        Ref<SceneObject> ref = &o;
        engine.Destroy(&o, 0.25f);
        // Deactivating comes after scheduling, and the OnDisable it causes is dropped by the
        // take() below. That is why the inactive row expects no OnDisable when the object is
        // destroyed.
        if (row.deactivate) o.SetActive(false);
        HookRecorder::take();
        engine.time.timeScale = row.timeScale;
        frames(3, 1.0f / 16);  // game time 0.1875
        EXPECT_TRUE(ref);
        // At 1/16 a frame the fourth frame brings game time to 0.25, exactly the delay. With time
        // scale 0 even 20 more frames add nothing, so the object stays.
        frames(row.gone ? 1 : 20, 1.0f / 16);
        EXPECT_EQ(!ref, row.gone);
        Journal journal = HookRecorder::take();
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "o.OnDestroy"), row.gone ? 1 : 0);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "o.OnDisable"), row.gone && !row.deactivate ? 1 : 0);
        engine.time.timeScale = 1;
        // The stalled object still exists and is destroyed here without a delay. In the other rows
        // the Ref gives null, which Destroy accepts.
        engine.Destroy(ref.get());
        frames(1);
    }
}

TEST_F(DestructionTest, DestroyingOneComponentLeavesTheObjectAndItsSiblings) {
    SceneObject& o = object("o");
    engine.beginBatch();
    Counted& doomed = *o.AddComponent<Counted>();
    doomed.label = "doomed";
    o.AddComponent<HookRecorder>()->label = "kept";
    engine.endBatch();
    frames(1);
    HookRecorder::take();
    const int releasedBefore = Counted::released();

    engine.Destroy(&doomed);
    EXPECT_EQ(HookRecorder::take(), (Journal{"doomed.OnDisable", "doomed.OnDestroy"}));
    EXPECT_EQ(o.GetComponent<Counted>(), nullptr);
    // Counted derives from HookRecorder, so this lookup would find two if the doomed component
    // were still listed.
    EXPECT_EQ(o.GetComponents<HookRecorder>().size(), 1u);
    frames(1);
    EXPECT_EQ(Counted::released(), releasedBefore + 1);
    EXPECT_EQ(o.components().size(), 1u);
    EXPECT_EQ(HookRecorder::take(), (Journal{"kept.Update", "kept.LateUpdate"}));
}

// Makes a child under its own object while that object is being destroyed.
class LateParent : public Component {
public:
    Ref<SceneObject> made;
    void OnDestroy() override { made = &engine().createObject("late", &sceneObject()); }
};

TEST_F(DestructionTest, AnObjectMadeUnderADyingParentIsAnErrorAndMadeAtTheRoot) {
    LogCapture log;
    SceneObject& parent = object("parent");
    LateParent& maker = *parent.AddComponent<LateParent>();
    engine.Destroy(&parent);
    // The new object is reached through a component that is already destroyed, so this copy has to
    // be made before the next frame frees it.
    Ref<SceneObject> made = maker.made;  // the maker's memory lasts until the frame ends
    ASSERT_TRUE(made);
    EXPECT_EQ(made->transform().parent(), nullptr);
    EXPECT_TRUE(made->activeInHierarchy());
    EXPECT_EQ(log.count(LogLevel::Error, "which is being destroyed"), 1);
    frames(1);
    EXPECT_TRUE(made) << "it outlives the parent it was meant for";
}

TEST_F(DestructionTest, DestroyedChildLeavesItsParentAtOnce) {
    SceneObject& parent = object("parent");
    SceneObject& child = object("child", &parent);
    // A sibling that stays, so the counts below show that one child was removed and not the whole
    // list.
    object("other", &parent);
    engine.Destroy(&child);
    EXPECT_EQ(parent.transform().childCount(), 1);
    EXPECT_EQ(parent.findChild("child"), nullptr);
    EXPECT_NE(parent.findChild("other"), nullptr);
    frames(1);
    // The release at the end of the frame must not take the child out a second time, so the count
    // is still 1.
    EXPECT_EQ(parent.transform().childCount(), 1);
}

}  // namespace
}  // namespace engine
