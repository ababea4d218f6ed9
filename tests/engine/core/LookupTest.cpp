// Lookups across scenes and hierarchies, and messages by name.
#include <string>
#include <vector>

#include "HookRecorder.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "support/EngineTest.hpp"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

// Plain interface outside the Component hierarchy, so looking up by it asks for components through
// a second base class.
class Listener {
public:
    virtual ~Listener() = default;
    virtual void IPlay() = 0;
};

class FirstListener : public Component, public Listener {
public:
    void IPlay() override {}
};

// Reaches Component through HookRecorder instead of directly, so the lookups meet implementers at
// different depths of inheritance.
class SecondListener : public HookRecorder, public Listener {
public:
    void IPlay() override {}
};

// Implements no Listener, so it is the component that interface lookups and messages have to pass
// over.
class Deaf : public Component {};

class LookupTest : public testsupport::EngineTest {
protected:
    // The hook journal is shared static state; taking it here empties out what an earlier test
    // left behind.
    LookupTest() { HookRecorder::take(); }
};

TEST_F(LookupTest, AllImplementersOnActiveObjectsInCreationOrderDisabledIncluded) {
    SceneObject& x = object("x");
    SceneObject& y = object("y");
    Listener* a = x.AddComponent<FirstListener>();
    y.AddComponent<Deaf>();
    SecondListener* b = y.AddComponent<SecondListener>();
    b->setEnabled(false);
    // Added to x after b went onto y, so the expected a, b, c order tells creation order apart
    // from grouping by object.
    Listener* c = x.AddComponent<FirstListener>();
    SceneObject& hidden = object("hidden");
    hidden.AddComponent<FirstListener>();
    hidden.SetActive(false);
    // Active in itself but under an inactive parent, which is enough to keep its component out of
    // the first lookup.
    SceneObject& below = object("below", &hidden);
    below.AddComponent<SecondListener>();
    SceneObject& kept = object("kept");
    Listener* d = kept.AddComponent<FirstListener>();
    engine.DontDestroyOnLoad(kept);
    // No frame runs between this destruction and the lookups, so a destroyed object has to drop
    // out at once.
    object("gone").AddComponent<FirstListener>();
    engine.Destroy(engine.Find("gone"));
    // Objects in the template scene stay out of the results even though they are active.
    SceneObject& proto = engine.createObject("proto", nullptr, &engine.templateScene());
    proto.AddComponent<FirstListener>();

    EXPECT_EQ(engine.FindObjectsOfType<Listener>(), (std::vector<Listener*>{a, b, c, d}));
    EXPECT_EQ(engine.FindObjectOfType<Listener>(), a);
    EXPECT_EQ(engine.FindObjectsOfType<SecondListener>(), (std::vector<SecondListener*>{b}));
    EXPECT_EQ(engine.FindObjectsOfType<Deaf>().size(), 1u);
    hidden.SetActive(true);
    // The four from before plus those on hidden and below; the destroyed object and the template
    // still do not count.
    EXPECT_EQ(engine.FindObjectsOfType<Listener>().size(), 6u);
}

TEST_F(LookupTest, FindByNameSeesActiveLiveObjectsOfAllLoadedScenes) {
    SceneObject& first = object("twin");
    object("twin");
    SceneObject& off = object("off");
    off.SetActive(false);
    SceneObject& kept = object("kept");
    engine.DontDestroyOnLoad(kept);
    const struct {
        const char* name;
        const SceneObject* expected;
    } cases[] = {{"twin", &first}, {"off", nullptr}, {"kept", &kept}, {"nobody", nullptr}};
    for (const auto& row : cases) EXPECT_EQ(engine.Find(row.name), row.expected) << row.name;
    // Two objects share the name and the earlier one wins; once it is destroyed the search must
    // fall through to the second, without waiting for a frame.
    engine.Destroy(&first);
    EXPECT_NE(engine.Find("twin"), nullptr);
    EXPECT_NE(engine.Find("twin"), &first);
    EXPECT_EQ(engine.activeScene().find("off"), &off) << "a scene's own lookup includes inactive objects";
}

// The tree is root over mid over leaf, with sleeper as a second child of root. mid carries no
// component, so searches in both directions have to pass through it.
TEST_F(LookupTest, ComponentsOnTheSameObjectInChildrenAndInParents) {
    SceneObject& root = object("root");
    SceneObject& mid = object("mid", &root);
    SceneObject& leaf = object("leaf", &mid);
    SceneObject& sleeper = object("sleeper", &root);
    auto* atRoot = root.AddComponent<FirstListener>();
    auto* atLeaf = leaf.AddComponent<SecondListener>();
    auto* asleep = sleeper.AddComponent<Deaf>();
    sleeper.SetActive(false);

    EXPECT_EQ(root.GetComponent<Listener>(), atRoot);
    EXPECT_EQ(root.GetComponent<SecondListener>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<SecondListener>(), atLeaf);
    EXPECT_EQ(root.GetComponentInChildren<Listener>(), atRoot) << "the object itself comes first";
    EXPECT_EQ(root.GetComponentInChildren<Deaf>(), nullptr) << "inactive children are skipped";
    EXPECT_EQ(root.GetComponentInChildren<Deaf>(true), asleep);
    EXPECT_EQ(root.GetComponentsInChildren<Listener>(), (std::vector<Listener*>{atRoot, atLeaf}));
    EXPECT_EQ(leaf.GetComponentInParent<FirstListener>(), atRoot);
    // The upward search starts at the object itself, so leaf's own listener hides the one at root.
    EXPECT_EQ(leaf.GetComponentInParent<Listener>(), atLeaf);
    // The upward search never looks down: the SecondListener on leaf is below mid and stays
    // unseen.
    EXPECT_EQ(mid.GetComponentInParent<SecondListener>(), nullptr);
    EXPECT_EQ(root.findChild("mid/leaf"), &leaf);
    EXPECT_EQ(root.findChild("mid/nope"), nullptr);
}

TEST_F(LookupTest, SendMessageReachesEveryRegisteredReceiverAndNeedsNone) {
    LogCapture log;
    SceneObject& o = object("o");
    engine.beginBatch();
    o.AddComponent<HookRecorder>()->label = "a";
    o.AddComponent<Deaf>();
    HookRecorder& off = *o.AddComponent<HookRecorder>();
    off.label = "b";
    off.setEnabled(false);
    engine.endBatch();
    // Drops whatever the hooks noted during setup, so the journal that follows holds message calls
    // alone.
    HookRecorder::take();

    engine.SendMessage(o, "Ping");
    EXPECT_EQ(HookRecorder::take(), (Journal{"a.Ping", "b.Ping"})) << "disabled components receive too";
    engine.SendMessage(o, "NobodyHasThis");
    EXPECT_EQ(HookRecorder::take(), Journal{});
    // A message nobody handles is normal and must not leave even a warning in the log.
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace engine
