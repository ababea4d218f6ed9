// Transform: world and local poses through a hierarchy, Euler helpers, negative scale and
// reparenting.
#include <cmath>
#include <optional>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "support/EngineTest.hpp"

namespace engine {
namespace {

// The tolerance is absolute and applies to x, y and z separately, so it suits the small
// coordinates used here; a test with far larger values should pass its own eps.
void expectNear(Vec3 actual, Vec3 expected, const char* what, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps) << what;
    EXPECT_NEAR(actual.y, expected.y, eps) << what;
    EXPECT_NEAR(actual.z, expected.z, eps) << what;
}

// Brings an angle into the range from 0 up to 360. fmod keeps the sign of its input, hence the
// extra turn for negatives: -45 stays -45 after fmod and becomes 315, while 720.5 becomes 0.5.
float wrapDegrees(float d) {
    float r = std::fmod(d, 360.0f);
    return r < 0 ? r + 360.0f : r;
}

using TransformTest = testsupport::EngineTest;

TEST_F(TransformTest, WorldPoseFollowsTheHierarchy) {
    SceneObject& parent = object("parent");
    parent.transform().setPosition({2, 1, 0});
    parent.transform().setEulerAngles({0, 0, 90});
    parent.transform().setLocalScale({2, 2, 1});
    SceneObject& child = object("child", &parent);
    child.transform().setLocalPosition({1, 0, 0});
    child.transform().setLocalEulerAngles({0, 0, 30});
    SceneObject& grandchild = object("grandchild", &child);
    grandchild.transform().setLocalPosition({0, 1, 0});

    // Scale comes first, then rotation, then translation: local (1, 0) doubles to (2, 0), a
    // quarter turn makes it (0, 2), and the parent's (2, 1) brings it to (2, 3).
    expectNear(child.transform().position(), {2, 3, 0}, "child");
    EXPECT_NEAR(child.transform().eulerAngles().z, 120, 1e-3);
    expectNear(child.transform().lossyScale(), {2, 2, 1}, "child scale");
    // Two levels deep: (0, 1) turned by the child's 30 degrees is (-0.5, 0.866), doubled (-1,
    // 1.732), turned by 90 degrees (-1.732, -1), and added to the child's (2, 3) gives (0.268, 2).
    expectNear(grandchild.transform().position(), {2 - std::sqrt(3.0f), 2, 0}, "grandchild");
    const Vec3 p{0.5f, -2, 0};
    expectNear(child.transform().inverseTransformPoint(child.transform().transformPoint(p)), p, "round trip");

    child.transform().setPosition({5, 5, 0});
    expectNear(child.transform().position(), {5, 5, 0}, "set world position");
    // Setting a world position has to run the parent's pose backwards: (5, 5) less (2, 1) is (3,
    // 4), turned back by 90 degrees (4, -3), halved (2, -1.5).
    expectNear(child.transform().localPosition(), {2, -1.5f, 0}, "its local position");
    parent.transform().setPosition({0, 0, 0});
    // The parent moved by (-2, -1) and the child's world position follows from (5, 5) to (3, 4),
    // so a world position worked out before the move must not be served afterwards.
    expectNear(child.transform().position(), {3, 4, 0}, "moved with its parent");
}

// Angles come back between 0 and 360, so -90 is expected as 270 and 720.5 as 0.5. The rows with x
// at 90 or 270 keep z at 0, which pins down one answer even in gimbal lock.
TEST_F(TransformTest, EulerHelpersRoundTrip) {
    const struct {
        Vec3 degrees, expected;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},         {{0, 0, 30}, {0, 0, 30}},     {{0, 0, -90}, {0, 0, 270}},
        {{0, 0, 180}, {0, 0, 180}},     {{10, 20, 30}, {10, 20, 30}}, {{45, 0, 0}, {45, 0, 0}},
        {{0, 180, 0}, {0, 180, 0}},     {{350, 10, 200}, {350, 10, 200}}, {{0, 0, 720.5f}, {0, 0, 0.5f}},
        {{90, 30, 0}, {90, 30, 0}},     {{270, 30, 0}, {270, 30, 0}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << "(" << row.degrees.x << ", " << row.degrees.y << ", " << row.degrees.z << ")");
        Vec3 e = Quat::fromEuler(row.degrees).euler();
        EXPECT_NEAR(e.x, row.expected.x, 2e-2);
        EXPECT_NEAR(e.y, row.expected.y, 2e-2);
        EXPECT_NEAR(e.z, row.expected.z, 2e-2);
    }
    // Gimbal lock has many answers; any of them must turn vectors the same way.
    for (Vec3 degrees : {Vec3{90, 30, 20}, Vec3{-90, 50, 10}}) {
        // At x = 90 or -90 the y and z turns share an axis, so the angles read back may differ
        // from those put in. Comparing the three turned unit axes settles whether the rotations
        // agree, since those fix a rotation completely.
        Quat q = Quat::fromEuler(degrees), back = Quat::fromEuler(q.euler());
        for (Vec3 v : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}}) expectNear(back.rotate(v), q.rotate(v), "gimbal");
    }
    expectNear(Quat::fromEuler({0, 0, 90}).rotate({1, 0, 0}), {0, 1, 0}, "positive z turns counter-clockwise");
    // Wrapped first, so that -45 and 315, the same direction, both pass.
    EXPECT_NEAR(wrapDegrees(Quat::angleAxis(-45, {0, 0, 1}).euler().z), 315, 1e-3);
}

TEST_F(TransformTest, NegativeScaleMirrorsLikeAHalfTurn) {
    // A character flips either by a negative x scale or by a half turn about y; whatever hangs below
    // it must land on the same world points both ways, rotated children included.
    const struct {
        const char* name;
        Vec3 scale, euler;
    } flips[] = {{"negative scale", {-1, 1, 1}, {0, 0, 0}}, {"half turn", {1, 1, 1}, {0, 180, 0}}};
    // Both rows run the same checks against the same numbers, so the two ways of flipping cannot
    // drift apart unnoticed.
    for (const auto& flip : flips) {
        SCOPED_TRACE(flip.name);
        SceneObject& body = object("body");
        body.transform().setPosition({5, 0, 0});
        body.transform().setLocalScale(flip.scale);
        body.transform().setLocalEulerAngles(flip.euler);
        SceneObject& arm = object("arm", &body);
        arm.transform().setLocalPosition({1, 0.5f, 0});
        arm.transform().setLocalEulerAngles({0, 0, 30});
        SceneObject& hand = object("hand", &arm);
        hand.transform().setLocalPosition({1, 0, 0});

        expectNear(arm.transform().position(), {4, 0.5f, 0}, "arm");
        // In the body's space the hand is at (1, 0.5) + (0.866, 0.5) = (1.866, 1). Mirroring x
        // about the body at 5 gives (3.134, 1). Adding the arm's 30 degrees without mirroring them
        // would put the hand on the wrong side of the arm.
        expectNear(hand.transform().position(), {4 - std::cos(kPi / 6), 0.5f + std::sin(kPi / 6), 0}, "hand");
        const Vec3 p{0.25f, -1, 0};
        expectNear(arm.transform().inverseTransformPoint(arm.transform().transformPoint(p)), p, "round trip");
        // Placing an object in world space needs the inverse of the flipped chain as well, not
        // just the forward path checked above.
        hand.transform().setPosition({3, 3, 0});
        expectNear(hand.transform().position(), {3, 3, 0}, "hand placed in world space");
    }
    SceneObject& flipped = object("flipped");
    flipped.transform().setLocalScale({-1, 1, 1});
    SceneObject& doubly = object("doubly", &flipped);
    doubly.transform().setLocalScale({-2, 1, 1});
    doubly.transform().setLocalPosition({2, 0, 0});
    SceneObject& tip = object("tip", &doubly);
    tip.transform().setLocalPosition({1, 0, 0});
    expectNear(doubly.transform().lossyScale(), {2, 1, 1}, "two flips cancel");
    // The tip's 1 is scaled by -2 and shifted by 2, which lands on 0, and the outer flip leaves 0
    // where it is.
    expectNear(tip.transform().position(), {0, 0, 0}, "tip");
}

// Each row moves a child from one holder to another parent, or to none, and compares its world
// pose before and after. The flipped rows matter most, because there the child needs a mirrored
// local scale to look unchanged.
TEST_F(TransformTest, ReparentingWithWorldPositionStaysKeepsTheWorldPose) {
    const struct {
        const char* name;
        std::optional<Vec3> position;
        float angle;
        Vec3 scale;
    } parents[] = {
        {"moved, turned and scaled parent", Vec3{3, -2, 0}, 45, {2, 2, 1}},
        {"flipped parent", Vec3{1, 1, 0}, 0, {-1, 1, 1}},
        {"flipped and turned parent", Vec3{-4, 0, 0}, 90, {-2, 2, 1}},
        {"no parent", std::nullopt, 0, {1, 1, 1}},
    };
    for (const auto& row : parents) {
        SCOPED_TRACE(row.name);
        SceneObject* parent = nullptr;
        if (row.position) {
            parent = &object("parent");
            parent->transform().setPosition(*row.position);
            parent->transform().setEulerAngles({0, 0, row.angle});
            parent->transform().setLocalScale(row.scale);
        }
        // The holder is off the origin, so the child starts with a local position of (5, 5) that
        // differs from its world (4, 5); mixing up the two would show.
        SceneObject& holder = object("holder");
        holder.transform().setPosition({-1, 0, 0});
        SceneObject& child = object("child", &holder);
        child.transform().setPosition({4, 5, 0});
        child.transform().setEulerAngles({0, 0, 30});
        SceneObject& tip = object("tip", &child);
        tip.transform().setLocalPosition({1, 0, 0});
        const Vec3 tipBefore = tip.transform().position();

        // The local pose has to be rebuilt against the new parent. In the first row, 30 degrees
        // under a parent at 45 becomes -15, and scale 1 under scale 2 becomes 0.5.
        child.transform().setParent(parent, true);
        EXPECT_EQ(child.transform().parent(), parent);
        expectNear(child.transform().position(), {4, 5, 0}, "position");
        EXPECT_NEAR(child.transform().eulerAngles().z, 30, 1e-3);
        expectNear(child.transform().lossyScale(), {1, 1, 1}, "scale");
        // The tip sits away from the child's origin, so it also catches a wrong rotation or
        // mirroring that the child's own position would hide.
        expectNear(tip.transform().position(), tipBefore, "what hangs below");

        const Vec3 local = child.transform().localPosition();
        child.transform().setParent(&holder, false);
        // Compared exactly, not within a tolerance: with false the stored local numbers must stay
        // untouched, even though the world pose may jump.
        EXPECT_EQ(child.transform().localPosition(), local) << "without worldPositionStays the local pose is kept";
        engine.Destroy(&holder);
        if (parent) engine.Destroy(parent);
    }
}

// With b already under a, hanging a under b would close a loop, and a walk up the parents would
// never end. A refused call leaves the previous parent in place, here none, and b stays the first
// child of a.
TEST_F(TransformTest, ReparentingRefusesCycles) {
    SceneObject& a = object("a");
    SceneObject& b = object("b", &a);
    a.transform().setParent(&b);
    EXPECT_EQ(a.transform().parent(), nullptr);
    a.transform().setParent(&a);
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_TRUE(b.transform().isChildOf(a));
    EXPECT_EQ(b.transform().siblingIndex(), 0);
}

TEST_F(TransformTest, ReparentingRefusesDestroyedObjectsAndMixedTrees) {
    LogCapture log;
    SceneObject& live = object("live");
    SceneObject& gone = object("gone");
    // No frame runs between this call and the two attempts below, so the refusal has to hold as
    // soon as the object is marked for destruction, in the role of parent and of child.
    engine.Destroy(&gone);
    live.transform().setParent(&gone);
    EXPECT_EQ(live.transform().parent(), nullptr) << "a destroyed parent would leave the child dangling";
    gone.transform().setParent(&live);
    EXPECT_EQ(live.transform().childCount(), 0);

    // This object lives in the template scene while live does not. Parenting across the two scenes
    // is refused in both directions.
    SceneObject& proto = engine.createObject("proto", nullptr, &engine.templateScene());
    live.transform().setParent(&proto);
    proto.transform().setParent(&live);
    EXPECT_EQ(live.transform().parent(), nullptr);
    EXPECT_EQ(proto.transform().parent(), nullptr);
    // One error for each of the two refused directions.
    EXPECT_EQ(log.count(LogLevel::Error, "template"), 2);
    // Running a frame afterwards checks that the engine can still step through what the refused
    // calls left behind.
    frames(1);
}

}  // namespace
}  // namespace engine
