// PhysicsBodies under gravity and forces, type switches, teleports and spring joints.
#include <cmath>

#include "PhysicsFixture.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/SpringJoint.hpp"

namespace physicstest {
namespace {

constexpr float kExact = 1e-5f;
constexpr float kG = 9.81f;
constexpr float kDt = 0.02f;

class PhysicsBodies : public PhysicsTest {
protected:
    // A 1x1 box on a body, on the Default layer.
    Body& crate(Vec2 position, BodyType type = BodyType::Dynamic, const char* name = "Crate") {
        SceneObject& o = placed(name, position, "Default");
        Body& b = body(o, type);
        o.AddComponent<BoxCollider>();
        return b;
    }
    static Vec2 at(const Body& b) { return b.transform().position().xy(); }
};

TEST_F(PhysicsBodies, ADynamicBodyFallsUnderGravityAndLandsOnAStaticBox) {
    box("Ground", {0, -1}, {20, 2});
    Body& b = crate({0, 3});
    steps(1);
    // One semi-implicit Euler step of Box2D.
    EXPECT_NEAR(b.velocity().y, -kG * kDt, kExact);
    EXPECT_NEAR(at(b).y, 3 - kG * kDt * kDt, kExact);
    EXPECT_EQ(at(b).x, 0);
    steps(150);
    // Resting on the top face (y = 0) with its half height, up to Box2D's contact slop.
    EXPECT_NEAR(at(b).y, 0.5f, 0.02f);
    EXPECT_NEAR(b.velocity().y, 0, 1e-3);
    EXPECT_NEAR(b.transform().eulerAngles().z, 0, 1e-3);
    // The ray sees the crate where the simulation left it.
    auto hit = physics.raycast({0, 5}, {0, -1}, 10, maskOf({"Default"}));
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, at(b).y + 0.5f, kExact);
}

TEST_F(PhysicsBodies, SettingChangesWakeASleepingBody) {
    // Gravity off long enough to fall asleep in mid-air, then back on: it must fall.
    Body& b = crate({0, 5});
    b.gravityScale = 0;
    steps(60);
    ASSERT_FALSE(b.isAwake());
    b.gravityScale = 1;
    steps(10);
    EXPECT_LT(at(b).y, 4.9f);
    // Asleep on a floor that turns into a trigger: it falls through (Box2D wakes nothing when a
    // contact ends because a fixture became a sensor).
    BoxCollider& floor = box("Floor", {0, -1}, {10, 2});
    steps(120);
    ASSERT_FALSE(b.isAwake());
    floor.isTrigger = true;
    steps(20);
    EXPECT_LT(at(b).y, 0.4f);
}

TEST_F(PhysicsBodies, AKinematicBodyMovedOntoASleepingCratePushesIt) {
    box("Ground", {0, -1}, {20, 2});
    Body& crateBody = crate({0, 0.5f});
    Body& paddle = crate({5, 0.5f}, BodyType::Kinematic, "Paddle");
    steps(120);
    ASSERT_FALSE(crateBody.isAwake());
    EXPECT_FALSE(paddle.isAwake()) << "a kinematic body at rest sleeps like any other";
    paddle.transform().setPosition({0.6f, 0.5f});  // into the crate's right side
    steps(10);
    EXPECT_LT(at(crateBody).x, -0.3f);
}

TEST_F(PhysicsBodies, TypeSwitchesAtRunTime) {
    Body& b = crate({0, 0}, BodyType::Kinematic);
    steps(10);
    EXPECT_EQ(at(b), (Vec2{0, 0}));
    EXPECT_EQ(b.velocity(), (Vec2{0, 0}));
    b.bodyType = BodyType::Dynamic;
    steps(1);
    EXPECT_NEAR(b.velocity().y, -kG * kDt, kExact);
    EXPECT_NEAR(at(b).y, -kG * kDt * kDt, kExact);
    b.bodyType = BodyType::Static;
    steps(1);
    const Vec2 stopped = at(b);
    steps(5);
    EXPECT_EQ(at(b), stopped);
    // A kinematic body moves by its velocity and ignores gravity.
    b.bodyType = BodyType::Kinematic;
    steps(1);
    b.setVelocity({1, 0});
    steps(10);
    EXPECT_NEAR(at(b).x, stopped.x + 10 * kDt, kExact);
    EXPECT_NEAR(at(b).y, stopped.y, kExact);
}

TEST_F(PhysicsBodies, RelativeForceFollowsTheBodysRotation) {
    Body& b = crate({0, 0});
    b.gravityScale = 0;
    b.mass = 2;
    b.transform().setEulerAngles({0, 0, 90});
    steps(1);
    b.AddRelativeForce({4, 0});  // along the body's x axis, which points up
    steps(1);
    EXPECT_NEAR(b.velocity().x, 0, kExact);
    EXPECT_NEAR(b.velocity().y, 4 / 2.0f * kDt, kExact);
    b.AddRelativeForce({0, 1}, ForceMode::Impulse);  // the body's y axis points left
    EXPECT_NEAR(b.velocity().x, -0.5f, kExact);
    b.AddForce({3, 0}, ForceMode::Impulse);
    EXPECT_NEAR(b.velocity().x, 1, kExact);
    EXPECT_NEAR(b.angularVelocity(), 0, kExact);
    // Off-centre pushes and torques turn it, unless rotation is frozen.
    b.AddForceAtPosition({0, 1}, at(b) + Vec2{0.5f, 0}, ForceMode::Impulse);
    EXPECT_GT(b.angularVelocity(), 0);
    b.setAngularVelocity(0);
    b.freezeRotation = true;
    steps(1);
    b.AddTorque(10, ForceMode::Impulse);
    steps(5);
    EXPECT_EQ(b.angularVelocity(), 0);
    EXPECT_NEAR(b.transform().eulerAngles().z, 90, 1e-3);
}

TEST_F(PhysicsBodies, WritingTheTransformTeleportsAndKeepsTheVelocity) {
    Body& b = crate({0, 10});
    b.gravityScale = 0;
    b.setVelocity({1, 0});
    steps(5);
    b.transform().setPosition({-20, 0});
    steps(1);
    EXPECT_NEAR(at(b).x, -20 + kDt, kExact);
    EXPECT_NEAR(at(b).y, 0, kExact);
    EXPECT_NEAR(b.velocity().x, 1, kExact);
}

TEST_F(PhysicsBodies, ChildCollidersRideAlongAndTurnWithTheBody) {
    // Kinematic: it turns about its origin (a dynamic one would turn about its centre of mass).
    SceneObject& root = placed("Root", {0, 0}, "Default");
    Body& b = body(root, BodyType::Kinematic);
    SceneObject& arm = placed("Arm", {2, 0}, "Default", &root);
    arm.AddComponent<BoxCollider>()->setSize({0.5f, 0.5f});
    root.AddComponent<CircleCollider>()->setRadius(0.5f);
    steps(1);
    b.setAngularVelocity(90 / (50 * kDt));  // a quarter turn over 50 steps
    steps(50);
    EXPECT_NEAR(root.transform().eulerAngles().z, 90, 1e-3);
    EXPECT_NEAR(arm.transform().position().x, 0, 1e-4);
    EXPECT_NEAR(arm.transform().position().y, 2, 1e-4);
    EXPECT_EQ(root.transform().position(), (Vec3{0, 0, 0}));
    auto hit = physics.raycast({0, 5}, {0, -1}, 10, maskOf({"Default"}));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider.get(), arm.GetComponent<Collider>());
    EXPECT_NEAR(hit->point.y, arm.transform().position().y + 0.25f, 1e-4);
}

TEST_F(PhysicsBodies, ABodyAddedLaterTakesTheCollidersAlongAndLeavesThemStaticWhenItGoes) {
    SceneObject& rock = placed("Rock", {0, 5}, "Default");
    rock.AddComponent<BoxCollider>();
    SceneObject& moss = placed("Moss", {0, 6}, "Default", &rock);  // one above the rock's centre
    moss.AddComponent<CircleCollider>()->setRadius(0.25f);
    steps(10);
    EXPECT_EQ(rock.transform().position().y, 5);
    EXPECT_EQ(moss.GetComponent<Collider>()->attachedBody(), nullptr);

    Body& b = body(rock, BodyType::Dynamic);
    EXPECT_EQ(moss.GetComponent<Collider>()->attachedBody(), &b);
    steps(20);
    const float y = rock.transform().position().y;
    EXPECT_LT(y, 4.5f);
    auto hit = physics.raycast({0, 20}, {0, -1}, 30, maskOf({"Default"}));
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider.get(), moss.GetComponent<Collider>());
    EXPECT_NEAR(hit->point.y, y + 1.25f, 1e-4);

    engine.Destroy(&b);
    steps(20);
    EXPECT_EQ(rock.transform().position().y, y);  // static again, where the body left it
    EXPECT_EQ(moss.GetComponent<Collider>()->attachedBody(), nullptr);
    hit = physics.raycast({0, 20}, {0, -1}, 30, maskOf({"Default"}));
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, y + 1.25f, 1e-4);
}

TEST_F(PhysicsBodies, ARigidSpringJointHoldsItsLength) {
    Body& bob = crate({3, 0}, BodyType::Dynamic, "Bob");
    auto* joint = bob.sceneObject().AddComponent<SpringJoint>();
    joint->frequency = 0;  // rigid
    joint->connectedAnchor = {0, 0};
    steps(1);
    ASSERT_TRUE(joint->connected());
    EXPECT_NEAR(joint->distance, 3, kExact);
    float worst = 0;
    for (int i = 0; i < 150; ++i) {
        steps(1);
        worst = std::max(worst, std::fabs(at(bob).length() - 3));
    }
    EXPECT_LT(worst, 0.01f);
    EXPECT_LT(at(bob).y, -1);  // it swung down

    joint->setEnabled(false);
    EXPECT_FALSE(joint->connected());
    steps(50);
    EXPECT_GT(at(bob).length(), 3.5f);  // let go, it falls away
}

TEST_F(PhysicsBodies, ASoftSpringSettlesWhereGravityBalancesIt) {
    Body& anchor = crate({0, 0}, BodyType::Static, "Anchor");
    Body& bob = crate({0, -1}, BodyType::Dynamic, "Bob");
    bob.freezeRotation = true;
    auto* joint = bob.sceneObject().AddComponent<SpringJoint>();
    joint->connectedBody = &anchor;
    joint->frequency = 2;
    joint->dampingRatio = 1;
    steps(300);
    ASSERT_TRUE(joint->connected());
    const float omega = 2 * kPi * 2;
    EXPECT_NEAR(joint->currentDistance(), 1 + kG / (omega * omega), 2e-3);
    EXPECT_NEAR(at(bob).x, 0, 1e-3);
    // Destroying the connected body lets go.
    engine.Destroy(&anchor.sceneObject());
    steps(1);
    EXPECT_FALSE(joint->connected());
}

TEST_F(PhysicsBodies, AJointWithoutABodyIsAStoppedComponent) {
    LogCapture log;
    SceneObject& o = placed("Lonely", {0, 0}, "Default");
    auto* joint = o.AddComponent<SpringJoint>();
    EXPECT_FALSE(joint->enabled());
    EXPECT_EQ(log.count(LogLevel::Error, "needs a Body"), 1);
}

}  // namespace
}  // namespace physicstest
