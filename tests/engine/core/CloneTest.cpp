// Cloning: a deep copy whose references into the copied tree follow the copy, while references out
// of it stay; the active flag and the enabled flags come along, live state does not.
#include <algorithm>
#include <string>
#include <vector>

#include "HookRecorder.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "support/EngineTest.hpp"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

// This is not derived from Object, so it stands for references held through an interface. The
// virtual destructor makes the type polymorphic, which dynamic_cast needs.
class Marker {
public:
    virtual ~Marker() = default;
};

// Has one field for each way a component can refer to something: an object, its own type, a base
// class, an interface and lists. Cloning redirects only what Describe registers, so a new field
// that should follow the copy has to be added there.
class CloneLinker : public Component, public Marker {
public:
    int value = 0;
    Ref<SceneObject> target;
    Ref<CloneLinker> peer;
    Ref<Component> anyComponent;
    Ref<Marker> marker;
    std::vector<Ref<SceneObject>> objects;
    std::vector<Ref<Component>> components;
    Ref<SceneObject> unregistered;  // not described: a clone keeps it as it is

    static void Describe(TypeBuilder& b) {
        b.field("value", &CloneLinker::value)
            .field("target", &CloneLinker::target)
            .field("peer", &CloneLinker::peer)
            .field("anyComponent", &CloneLinker::anyComponent)
            .field("marker", &CloneLinker::marker)
            .field("objects", &CloneLinker::objects)
            .field("components", &CloneLinker::components);
    }
};
DUSK_COMPONENT(CloneLinker);

// Casts sideways from the interface to the Object part of the same component, so that identities
// can be compared as one pointer type. A null marker gives null.
const Object* asObject(const Marker* m) { return dynamic_cast<const Object*>(m); }

class CloneTest : public testsupport::EngineTest {
protected:
    // Throws away calls recorded before the test, so each journal starts empty.
    CloneTest() { HookRecorder::take(); }
};

TEST_F(CloneTest, ReferencesInsideTheTreeFollowTheCopyAndOthersStay) {
    // The source may live in the active scene or in the template scene; the copy must land in the
    // active scene in both cases.
    for (Scene* home : {&engine.activeScene(), &engine.templateScene()}) {
        SCOPED_TRACE(home == &engine.templateScene() ? "template source" : "live source");
        SceneObject& outside = engine.createObject("outside", nullptr, home);
        CloneLinker& out = *outside.AddComponent<CloneLinker>();
        SceneObject& root = engine.createObject("root", nullptr, home);
        root.tag = "Player";
        root.layer = 3;
        root.transform().setLocalPosition({1, 2, 0});
        SceneObject& arm = engine.createObject("arm", &root);
        arm.transform().setLocalScale({-1, 1, 1});
        SceneObject& hand = engine.createObject("hand", &arm);
        CloneLinker& l0 = *root.AddComponent<CloneLinker>();
        CloneLinker& l1 = *arm.AddComponent<CloneLinker>();
        l0.value = 7;
        l0.target = &hand;
        // The two linkers refer to each other, here and through l1.peer below. Whichever is copied
        // first points at one that has no copy yet, so references can only be redirected correctly
        // once the whole tree has been copied.
        l0.peer = &l1;
        l0.anyComponent = &l1;
        l0.marker = &l1;
        l0.objects = {&root, &arm, &outside};
        l0.components = {&l1, &out};
        // The hand is inside the tree, so a redirected reference would lead to the copied hand;
        // the check below expects the original one.
        l0.unregistered = &hand;
        l1.target = &outside;
        l1.peer = &l0;
        l1.marker = &out;

        SceneObject& copy = engine.Instantiate(root);
        ASSERT_NE(&copy, &root);
        EXPECT_EQ(&copy.scene(), &engine.activeScene());
        SceneObject* copyArm = copy.findChild("arm");
        SceneObject* copyHand = copy.findChild("arm/hand");
        ASSERT_TRUE(copyArm && copyHand);
        auto* c0 = copy.GetComponent<CloneLinker>();
        auto* c1 = copyArm->GetComponent<CloneLinker>();
        ASSERT_TRUE(c0 && c1);
        ASSERT_EQ(c0->objects.size(), 3u);
        ASSERT_EQ(c0->components.size(), 2u);
        // All results are compared as Object pointers, which lets one loop cover objects,
        // components and interfaces. Entries inside the tree must lead to the copy, those outside
        // to the original.
        const struct {
            const char* what;
            const Object* actual;
            const Object* expected;
        } checks[] = {
            {"object inside", c0->target.get(), copyHand},
            {"component inside", c0->peer.get(), c1},
            {"component as its base", c0->anyComponent.get(), c1},
            {"component as an interface", asObject(c0->marker.get()), c1},
            {"the root itself in a list", c0->objects[0].get(), &copy},
            {"object inside a list", c0->objects[1].get(), copyArm},
            {"object outside a list", c0->objects[2].get(), &outside},
            {"component inside a list", c0->components[0].get(), c1},
            {"component outside a list", c0->components[1].get(), &out},
            {"unregistered field", c0->unregistered.get(), &hand},
            {"object outside", c1->target.get(), &outside},
            {"component up the tree", c1->peer.get(), c0},
            {"interface outside", asObject(c1->marker.get()), &out},
        };
        for (const auto& check : checks) EXPECT_EQ(check.actual, check.expected) << check.what;
        EXPECT_EQ(c0->value, 7);
        EXPECT_EQ(copy.name, "root");
        EXPECT_EQ(copy.tag, "Player");
        EXPECT_EQ(copy.layer, 3);
        EXPECT_EQ(copy.transform().localPosition(), (Vec3{1, 2, 0}));
        EXPECT_EQ(copyArm->transform().localScale(), (Vec3{-1, 1, 1}));
        EXPECT_EQ(l0.target.get(), &hand) << "the source is untouched";
        EXPECT_EQ(l1.peer.get(), &l0);
    }
}

TEST_F(CloneTest, TheCloneTakesTheActiveFlagsAndAnInactiveOneWakesOnActivation) {
    // onClone holds the hooks expected during Instantiate, onActivate those that follow when the
    // copy's root is switched on. For the inactive child the second list is empty: the root is
    // already active, and the child's own flag stays off.
    const struct {
        const char* name;
        bool rootActive, childActive;
        Journal onClone, onActivate;
    } cases[] = {
        {"all active", true, true, {"t.Awake", "t.OnEnable", "c.Awake", "c.OnEnable"}, {}},
        {"inactive child", true, false, {"t.Awake", "t.OnEnable"}, {}},
        {"inactive root", false, true, {}, {"t.Awake", "t.OnEnable", "c.Awake", "c.OnEnable"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        SceneObject& t = engine.createObject("t", nullptr, &engine.templateScene());
        t.AddComponent<HookRecorder>();
        SceneObject& c = engine.createObject("c", &t);
        c.AddComponent<HookRecorder>();
        t.SetActive(row.rootActive);
        c.SetActive(row.childActive);

        // The journal is not emptied between building the source and cloning it, so the expected
        // lists also show that objects in the template scene run no hooks of their own.
        SceneObject& copy = engine.Instantiate(t);
        SceneObject& copyChild = *copy.findChild("c");
        EXPECT_EQ(copy.activeSelf(), row.rootActive);
        EXPECT_EQ(copyChild.activeSelf(), row.childActive);
        EXPECT_EQ(copyChild.activeInHierarchy(), row.rootActive && row.childActive);
        EXPECT_EQ(HookRecorder::take(), row.onClone);
        // One frame lets pending calls such as Start happen, and they are discarded so that the
        // next journal holds only what activation causes.
        frames(1);
        HookRecorder::take();
        copy.SetActive(true);
        EXPECT_EQ(HookRecorder::take(), row.onActivate);
        engine.Destroy(&copy);
        // Teardown calls of the destroyed copy are flushed here, so they cannot leak into the next
        // case.
        frames(1);
        HookRecorder::take();
    }
}

TEST_F(CloneTest, ALiveSourceGivesEnabledFlagsButNoLiveState) {
    SceneObject& source = object("s");
    // Inside the batch the label and the enabled flag are set before the recorders wake. Without
    // it, "off" would wake while still enabled.
    engine.beginBatch();
    source.AddComponent<HookRecorder>()->label = "on";
    HookRecorder& off = *source.AddComponent<HookRecorder>();
    off.label = "off";
    off.setEnabled(false);
    engine.endBatch();
    source.GetComponent<HookRecorder>()->InvokeRepeating("Ping", 1, 1);
    frames(1);
    HookRecorder::take();

    SceneObject& copy = engine.Instantiate(source);
    // A disabled component still gets Awake, but no OnEnable.
    EXPECT_EQ(HookRecorder::take(), (Journal{"on.Awake", "on.OnEnable", "off.Awake"}));
    auto recorders = copy.GetComponents<HookRecorder>();
    ASSERT_EQ(recorders.size(), 2u);
    EXPECT_TRUE(recorders[0]->enabled());
    EXPECT_FALSE(recorders[1]->enabled());
    EXPECT_FALSE(recorders[0]->IsInvoking("Ping")) << "scheduled calls belong to the original";
    frames(1);
    Journal frame = HookRecorder::take();
    // The source had its Start in the earlier frame, whose journal was discarded, so a single
    // "on.Start" can only come from the copy.
    EXPECT_EQ(std::count(frame.begin(), frame.end(), "on.Start"), 1) << "only the copy starts";
}

TEST_F(CloneTest, PlacementAndParent) {
    SceneObject& holder = object("holder");
    holder.transform().setPosition({10, 0, 0});
    holder.transform().setLocalScale({2, 2, 1});
    SceneObject& t = engine.createObject("t", nullptr, &engine.templateScene());
    t.transform().setLocalPosition({1, 1, 0});

    SceneObject& placed = engine.Instantiate(t, Vec3{4, 6, 0}, Quat::fromEuler({0, 0, 90}), &holder);
    EXPECT_EQ(placed.transform().parent(), &holder);
    EXPECT_NEAR(placed.transform().position().x, 4, 1e-5);
    EXPECT_NEAR(placed.transform().position().y, 6, 1e-5);
    // The given position is in world space: under a parent at x = 10 with scale 2, world x = 4
    // becomes (4 - 10) / 2 = -3.
    EXPECT_NEAR(placed.transform().localPosition().x, -3, 1e-5);
    EXPECT_NEAR(placed.transform().eulerAngles().z, 90, 1e-3);

    SceneObject& kept = engine.Instantiate(t, {}, {}, &holder);
    EXPECT_EQ(kept.transform().localPosition(), (Vec3{1, 1, 0})) << "without a position the local pose is copied";

    SceneObject& arm = object("arm", &holder);
    arm.transform().setLocalPosition({1, 0, 0});
    SceneObject& loose = engine.Instantiate(arm);
    EXPECT_EQ(loose.transform().parent(), nullptr);
    // The arm's local x of 1 is scaled by 2 and shifted by 10, giving 12 in the world.
    EXPECT_NEAR(loose.transform().position().x, 12, 1e-5) << "a root clone of a child keeps its world pose";
}

TEST_F(CloneTest, CloningUnderItselfCopiesTheTreeOnce) {
    SceneObject& o = object("o");
    SceneObject& kid = object("kid", &o);
    // The copy becomes a child of the object being copied. If it were attached before the source's
    // children had been gone through, it would be found as one of them and copied again.
    engine.Instantiate(o, {}, {}, &o);
    ASSERT_EQ(o.transform().childCount(), 2);
    SceneObject* copy = o.transform().children()[1];
    EXPECT_EQ(copy->transform().childCount(), 1);
    engine.Instantiate(o, {}, {}, &kid);
    ASSERT_EQ(kid.transform().childCount(), 1);
    // By now o has two children, kid and the first copy, so the new clone has two as well and does
    // not contain itself.
    EXPECT_EQ(kid.transform().children()[0]->transform().childCount(), 2);
}

}  // namespace
}  // namespace engine
