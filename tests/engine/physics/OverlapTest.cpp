// Overlap queries (contact points, creation order, zero-size boxes) and circle/box casts.
#include <cmath>
#include <limits>

#include "PhysicsFixture.hpp"

namespace physicstest {
namespace {

constexpr float kExact = 1e-5f;
constexpr float kInf = std::numeric_limits<float>::infinity();

class PhysicsOverlaps : public PhysicsTest {
protected:
    void SetUp() override {
        a = &box("A", {0, 0}, {2, 2});
        b = &circle("B", {3, 0}, 1);
        c = &polygon("C", {-6, 0}, {{0, 0}, {4, 0}, {4, 2}});
        d = &edge("D", {0, 4}, {{-2, 0}, {2, 0}});
        t = &box("T", {0, 0}, {6, 6}, "HidingZone");
        t->isTrigger = true;
    }
    static void expectHit(const OverlapHit& hit, const Collider* collider, Vec2 point) {
        EXPECT_EQ(hit.collider.get(), collider) << hit.collider->sceneObject().name;
        EXPECT_NEAR(hit.point.x, point.x, kExact);
        EXPECT_NEAR(hit.point.y, point.y, kExact);
    }
    Collider *a, *b, *c, *d, *t;
    const LayerMask solid = maskOf({"Ground"});
};

TEST_F(PhysicsOverlaps, AllGiveTheClosestPointOfEachColliderInCreationOrder) {
    auto hits = physics.overlapCircleAll({1.5f, 0}, 1, LayerMask::all());
    ASSERT_EQ(hits.size(), 3u);
    expectHit(hits[0], a, {1, 0});
    EXPECT_NEAR(hits[0].distance, 0.5f, kExact);
    expectHit(hits[1], b, {2, 0});
    expectHit(hits[2], t, {1.5f, 0});  // the centre is inside the trigger
    EXPECT_EQ(hits[2].distance, 0);

    hits = physics.overlapCircleAll({1.5f, 0}, 1, LayerMask::all(), {.includeTriggers = false});
    ASSERT_EQ(hits.size(), 2u);
    auto any = physics.overlapCircle({1.5f, 0}, 1, solid);
    ASSERT_TRUE(any.has_value());
    EXPECT_EQ(any->collider.get(), a);

    hits = physics.overlapPointAll({-3, 0.5f}, solid);
    ASSERT_EQ(hits.size(), 1u);
    expectHit(hits[0], c, {-3, 0.5f});
    EXPECT_FALSE(physics.overlapPoint({-3, 1.6f}, solid));  // above the slope
    EXPECT_TRUE(physics.overlapPoint({-3, 1.5f}, solid));   // on it: touching counts
    EXPECT_TRUE(physics.overlapPoint({-2, 0}, solid));        // on its corner: touching counts
}

TEST_F(PhysicsOverlaps, ZeroWidthAndZeroSizeBoxes) {
    Collider& aside = box("Aside", {0.5f, 3}, {0.4f, 0.4f});
    // A vertical segment from y = 1 to y = 5 through x = 0: it touches A's top and crosses D.
    auto hits = physics.overlapBoxAll({0, 3}, {0, 4}, 0, solid);
    ASSERT_EQ(hits.size(), 2u);
    expectHit(hits[0], a, {0, 1});
    expectHit(hits[1], d, {0, 4});
    EXPECT_EQ(physics.overlapBox({0, 3}, {0, 4}, 0, solid)->collider.get(), a);
    // Turned a quarter, the same segment lies along y = 3 and reaches the aside box.
    hits = physics.overlapBoxAll({0, 3}, {0, 4}, 90, solid);
    ASSERT_EQ(hits.size(), 1u);
    expectHit(hits[0], &aside, {0.3f, 3});
    // A box of no size is a point.
    hits = physics.overlapBoxAll({0.5f, 3.1f}, {0, 0}, 0, solid);
    ASSERT_EQ(hits.size(), 1u);
    expectHit(hits[0], &aside, {0.5f, 3.1f});
    EXPECT_TRUE(physics.overlapBoxAll({0.5f, 2.5f}, {0, 0}, 0, solid).empty());
}

TEST_F(PhysicsOverlaps, ACompositeIsOneColliderWithItsNearestPiece) {
    auto* ground = placed("Ground", {20, 0}).AddComponent<CompositeCollider>();
    ASSERT_TRUE(ground->setShapes({{0, 0, 1, 1}, {1, 0, 1, 1}, {2, 0, 1, 1}}, {}));
    auto hits = physics.overlapCircleAll({22.2f, 1.5f}, 1, solid);
    ASSERT_EQ(hits.size(), 1u);
    expectHit(hits[0], ground, {22.2f, 1});
}

TEST_F(PhysicsOverlaps, OverlapSeesColliderPlacedThisFrame) {
    a->transform().setPosition({50, 50});
    EXPECT_FALSE(physics.overlapPoint({0, 0}, solid));
    EXPECT_EQ(physics.overlapPoint({50.5f, 49.5f}, solid)->collider.get(), a);
}

// PhysicsCasts get a scene of their own, spread out so no cast meets a shape it is not about.
class PhysicsCasts : public PhysicsTest {
protected:
    void SetUp() override {
        a = &box("A", {0, 0}, {2, 2});
        b = &circle("B", {10, 0}, 1);
        c = &polygon("C", {20, 0}, {{0, 0}, {4, 0}, {4, 2}});
    }
    Collider *a, *b, *c;
    const LayerMask solid = maskOf({"Ground"});
};

TEST_F(PhysicsCasts, CircleCastStopsTouchingTheSurface) {
    auto hit = physics.circleCast({0.2f, -5}, 0.5f, {0, 1}, 10, solid);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider.get(), a);
    EXPECT_NEAR(hit->distance, 3.5f, kExact);
    EXPECT_NEAR(hit->fraction, 0.35f, kExact);
    EXPECT_NEAR(hit->point.x, 0.2f, kExact);
    EXPECT_NEAR(hit->point.y, -1, kExact);
    EXPECT_NEAR(hit->normal.x, 0, kExact);
    EXPECT_NEAR(hit->normal.y, -1, kExact);

    // Onto the circle B from above, off-centre: the normal points from B's centre to the contact.
    hit = physics.circleCast({10.6f, 5}, 0.5f, {0, -1}, kInf, solid);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider.get(), b);
    const float centreY = std::sqrt(1.5f * 1.5f - 0.6f * 0.6f);  // touching: centres 1.5 apart
    EXPECT_NEAR(hit->distance, 5 - centreY, kExact);
    EXPECT_NEAR(hit->normal.x, 0.6f / 1.5f, kExact);
    EXPECT_NEAR(hit->normal.y, centreY / 1.5f, kExact);
    EXPECT_NEAR(hit->point.x, 10 + hit->normal.x, kExact);
    EXPECT_NEAR(hit->point.y, hit->normal.y, kExact);
    EXPECT_EQ(hit->fraction, 0);  // infinite cast

    EXPECT_FALSE(physics.circleCast({-5, 1.6f}, 0.5f, {1, 0}, 8, solid));  // passes over A
    EXPECT_FALSE(physics.circleCast({-5, 0}, 0.5f, {1, 0}, 3.4f, solid));  // stops short
}

TEST_F(PhysicsCasts, BoxCastLandsOnFacesAndSlopes) {
    auto hit = physics.boxCast({0, 5}, {1, 1}, 0, {0, -1}, 10, solid);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider.get(), a);
    EXPECT_NEAR(hit->distance, 3.5f, kExact);
    EXPECT_NEAR(hit->point.y, 1, kExact);
    EXPECT_LE(std::fabs(hit->point.x), 0.5f + kExact);
    EXPECT_NEAR(hit->normal.x, 0, kExact);
    EXPECT_NEAR(hit->normal.y, 1, kExact);

    // Down onto the slope C (x from 20 to 24, rising to the right): the slope's own normal.
    hit = physics.boxCast({22, 5}, {0.5f, 0.5f}, 0, {0, -1}, 10, solid);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider.get(), c);
    // The box's lower-right corner (x = 22.25) meets the slope at y = (x - 20) / 2.
    EXPECT_NEAR(hit->point.x, 22.25f, kExact);
    EXPECT_NEAR(hit->point.y, 1.125f, kExact);
    EXPECT_NEAR(hit->distance, 5 - 1.125f - 0.25f, kExact);
    EXPECT_NEAR(hit->normal.x, -1 / std::sqrt(5.0f), kExact);
    EXPECT_NEAR(hit->normal.y, 2 / std::sqrt(5.0f), kExact);

    // A turned box meets A's top with its corner.
    hit = physics.boxCast({0, 5}, {1, 1}, 45, {0, -1}, 10, solid);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 4 - std::sqrt(0.5f), kExact);
    EXPECT_NEAR(hit->point.x, 0, kExact);
    EXPECT_NEAR(hit->normal.y, 1, kExact);

    // A box of no size casts like a ray.
    hit = physics.boxCast({-5, 0.5f}, {0, 0}, 0, {1, 0}, 10, solid);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 4, kExact);
    EXPECT_NEAR(hit->normal.x, -1, kExact);
}

TEST_F(PhysicsCasts, CastsThatStartInsideHitAtDistanceZero) {
    auto hit = physics.circleCast({0.5f, 0.5f}, 0.25f, {0, 1}, 10, solid);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider.get(), a);
    EXPECT_EQ(hit->distance, 0);
    EXPECT_EQ(hit->point, (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(hit->normal, (Vec2{0, -1}));
    // Already touching counts as inside.
    hit = physics.boxCast({2, 0}, {2, 1}, 0, {1, 0}, 10, solid);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->distance, 0);
    // Within Box2D's skin but apart: moving away finds nothing, moving closer touches.
    EXPECT_FALSE(physics.boxCast({0, 1.505f}, {1, 1}, 0, {0, 1}, 10, solid));
    hit = physics.boxCast({0, 1.505f}, {1, 1}, 0, {0, -1}, 10, solid);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 0.005f, kExact);
}

}  // namespace
}  // namespace physicstest
