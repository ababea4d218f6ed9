// PhysicsRays and line casts against every collider kind: exact points, normals and distances.
#include <cmath>
#include <functional>
#include <limits>

#include "PhysicsFixture.hpp"
#include "support/ParamName.hpp"

namespace physicstest {
namespace {

constexpr float kExact = 1e-5f;
constexpr float kInf = std::numeric_limits<float>::infinity();
// A slope rising 2 over a run of 4 has the unit normal (-1, 2) / sqrt(5).
const float kSqrt5 = std::sqrt(5.0f);

// Kept apart from the parameterised class below so that RayCase can name it in build before that
// class exists, and so that TEST_F tests can use it without a parameter.
class PhysicsRayTable : public PhysicsTest {};

// One scene with one ray. build runs inside the test body and returns the collider that the ray is
// expected to meet. point, normal and travelled are read just for rows whose hit is true, so a
// miss leaves them empty.
struct RayCase {
    const char* label;
    std::function<Collider&(PhysicsRayTable&)> build;
    Vec2 origin, direction;
    // May be infinite or zero. Both give an expected fraction of 0, and both skip the line cast.
    float distance;
    bool hit;
    Vec2 point, normal;
    float travelled;
};

class PhysicsRays : public PhysicsRayTable, public ::testing::WithParamInterface<RayCase> {};

// The direction need not have length 1, while distances are in world units: the diagonal row goes
// from (-4, -3.5) to (-1, -0.5), 3 along each axis, so it travels 3 * sqrt(2), about 4.24. A ray
// that starts inside a shape reports its own origin, distance 0 and its reversed unit direction as
// the normal, so the upward {0, 3} gives {0, -1}.
const RayCase kRays[] = {
    {"box face", [](PhysicsRayTable& t) -> Collider& { return t.box("B", {0, 0}, {2, 1}); },
     {-5, 0.25f}, {1, 0}, 10, true, {-1, 0.25f}, {-1, 0}, 4},
    {"box too far", [](PhysicsRayTable& t) -> Collider& { return t.box("B", {0, 0}, {2, 1}); },
     {-5, 0.25f}, {1, 0}, 3.9f, false, {}, {}, 0},
    {"box infinite ray", [](PhysicsRayTable& t) -> Collider& { return t.box("B", {0, 0}, {2, 1}); },
     {-500, 0.25f}, {1, 0}, kInf, true, {-1, 0.25f}, {-1, 0}, 499},
    {"box unnormalised diagonal", [](PhysicsRayTable& t) -> Collider& { return t.box("B", {0, 0}, {2, 2}); },
     {-4, -3.5f}, {2, 2}, 10, true, {-1, -0.5f}, {-1, 0}, 3 * std::sqrt(2.0f)},
    {"rotated box",
     [](PhysicsRayTable& t) -> Collider& {
         auto& c = t.box("B", {0, 0}, {2, 2});
         // The left face stays 1 from the centre but now faces (-cos 30, -sin 30). The ray along y
         // = 0 meets it at x = -1 / cos 30, about -1.155, after travelling about 3.845.
         c.transform().setEulerAngles({0, 0, 30});
         return c;
     },
     {-5, 0}, {1, 0}, 10, true, {-1.0f / std::cos(30 * kDeg2Rad), 0}, {-std::cos(30 * kDeg2Rad), -0.5f},
     5 - 1.0f / std::cos(30 * kDeg2Rad)},
    {"box with offset and scale",
     [](PhysicsRayTable& t) -> Collider& {
         auto& c = t.box("B", {10, 0}, {1, 1});
         c.setOffset({0, 1});
         // The offset puts the centre at (10, 1) and the scale makes the box 2 wide, so its left
         // face is at x = 9, which is 4 from the ray's origin.
         c.transform().setLocalScale({2, 1, 1});
         return c;
     },
     {5, 1}, {1, 0}, 10, true, {9, 1}, {-1, 0}, 4},
    {"slope", [](PhysicsRayTable& t) -> Collider& { return t.polygon("S", {0, 0}, {{0, 0}, {4, 0}, {4, 2}}); },
     {2, 5}, {0, -1}, 10, true, {2, 1}, {-1 / kSqrt5, 2 / kSqrt5}, 4},
    {"mirrored slope",
     [](PhysicsRayTable& t) -> Collider& {
         auto& c = t.polygon("S", {0, 0}, {{0, 0}, {4, 0}, {4, 2}});
         // A negative scale also reverses the winding of the points, yet the normal must still
         // point out of the shape. The corner {4, 2} goes to {-4, 2}, so at x = -2 the surface is
         // at y = 1 and faces up and to the right.
         c.transform().setLocalScale({-1, 1, 1});
         return c;
     },
     {-2, 5}, {0, -1}, 10, true, {-2, 1}, {1 / kSqrt5, 2 / kSqrt5}, 4},
    {"circle", [](PhysicsRayTable& t) -> Collider& { return t.circle("C", {0, 0}, 1); },
     {-3, 0.5f}, {1, 0}, 10, true, {-std::sqrt(0.75f), 0.5f}, {-std::sqrt(0.75f), 0.5f}, 3 - std::sqrt(0.75f)},
    {"edge from above", [](PhysicsRayTable& t) -> Collider& { return t.edge("E", {0, 0}, {{-2, 0}, {2, 0}}); },
     {0.5f, 3}, {0, -1}, 10, true, {0.5f, 0}, {0, 1}, 3},
    {"edge from below", [](PhysicsRayTable& t) -> Collider& { return t.edge("E", {0, 0}, {{-2, 0}, {2, 0}}); },
     {0.5f, -3}, {0, 1}, 10, true, {0.5f, 0}, {0, -1}, 3},
    {"start inside box", [](PhysicsRayTable& t) -> Collider& { return t.box("B", {0, 0}, {2, 1}); },
     {0.2f, 0.1f}, {1, 0}, 10, true, {0.2f, 0.1f}, {-1, 0}, 0},
    {"start inside circle going up", [](PhysicsRayTable& t) -> Collider& { return t.circle("C", {0, 0}, 1); },
     {0.3f, -0.2f}, {0, 3}, 10, true, {0.3f, -0.2f}, {0, -1}, 0},
    {"start inside slope", [](PhysicsRayTable& t) -> Collider& { return t.polygon("S", {0, 0}, {{0, 0}, {4, 0}, {4, 2}}); },
     {3, 0.5f}, {-1, 0}, 10, true, {3, 0.5f}, {1, 0}, 0},
    {"zero-length ray inside", [](PhysicsRayTable& t) -> Collider& { return t.box("B", {0, 0}, {2, 1}); },
     {0.2f, 0.1f}, {1, 0}, 0, true, {0.2f, 0.1f}, {-1, 0}, 0},
};

TEST_P(PhysicsRays, HitPointNormalAndDistance) {
    const RayCase& c = GetParam();
    Collider& target = c.build(*this);
    auto hit = physics.raycast(c.origin, c.direction, c.distance, LayerMask::all());
    // Has to be an ASSERT: the checks below dereference hit, which is empty if an expected hit is
    // missed.
    ASSERT_EQ(hit.has_value(), c.hit);
    if (!c.hit) return;
    EXPECT_EQ(hit->collider.get(), &target);
    EXPECT_NEAR(hit->point.x, c.point.x, kExact);
    EXPECT_NEAR(hit->point.y, c.point.y, kExact);
    EXPECT_NEAR(hit->normal.x, c.normal.x, kExact);
    EXPECT_NEAR(hit->normal.y, c.normal.y, kExact);
    EXPECT_NEAR(hit->distance, c.travelled, kExact);
    // The fraction is the share of the cast length that was used, 4 / 10 = 0.4 in the first row.
    // Without a finite length above zero there is nothing to divide by, and 0 is expected.
    EXPECT_NEAR(hit->fraction, std::isfinite(c.distance) && c.distance > 0 ? c.travelled / c.distance : 0, kExact);

    // The all-hits ray and the line cast agree with the first hit.
    auto all = physics.raycastAll(c.origin, c.direction, c.distance, LayerMask::all());
    ASSERT_EQ(all.size(), 1u);
    // Compared exactly, not within kExact: both queries have to arrive at the very same floats.
    EXPECT_EQ(all[0].point, hit->point);
    EXPECT_EQ(all[0].normal, hit->normal);
    {
        // So does the same ray cast inside a ray region around it.
        PhysicsWorld::RayRegion region(physics, {c.origin.x - 12, c.origin.y - 12, 24, 24});
        // The region reaches 12 units from the origin on each side. The row that starts at x =
        // -500 hits 499 units away, far outside it, and must still give the same answer.
        auto inRegion = physics.raycastAll(c.origin, c.direction, c.distance, LayerMask::all());
        ASSERT_EQ(inRegion.size(), 1u);
        EXPECT_EQ(inRegion[0].point, hit->point);
        EXPECT_EQ(inRegion[0].normal, hit->normal);
        EXPECT_EQ(inRegion[0].distance, all[0].distance);
    }
    // An infinite ray has no end point to pass to linecast, and a zero-length one would have equal
    // ends.
    if (std::isfinite(c.distance) && c.distance > 0) {
        // Normalised because distance is in world units; with {2, 2} as it stands, the line would
        // end almost three times too far away.
        Vec2 end = c.origin + c.direction.normalized() * c.distance;
        auto line = physics.linecast(c.origin, end, LayerMask::all());
        ASSERT_TRUE(line.has_value());
        EXPECT_NEAR(line->distance, c.travelled, kExact);
        EXPECT_NEAR(line->normal.x, c.normal.x, kExact);
        EXPECT_NEAR(line->normal.y, c.normal.y, kExact);
    }
}

// gtest accepts only letters, digits and underscores in these names and wants them unique, so the
// labels are converted and two rows must not share one.
INSTANTIATE_TEST_SUITE_P(Table, PhysicsRays, ::testing::ValuesIn(kRays),
                         [](const auto& info) { return testsupport::paramName(info.param.label); });

TEST_F(PhysicsRayTable, SlopeNormalIsTheSameBitForBitOnEveryCall) {
    polygon("S", {3, -1}, {{0, 0}, {4, 0}, {4, 2}});
    // The slope runs from (3, -1) to (7, 1). The origins used below have x from 4 to 5.5, so each
    // ray lands on that same face.
    auto angleOf = [&](Vec2 origin) {
        auto hit = physics.raycast(origin, {0, -1}, 10, LayerMask::all());
        EXPECT_TRUE(hit.has_value());
        // EXPECT does not stop the lambda, and ASSERT cannot be used where a value is returned, so
        // a miss yields 0 instead of reading an empty hit.
        return hit ? std::atan2(hit->normal.y, hit->normal.x) : 0.0f;
    };
    const float first = angleOf({4, 5});
    for (int i = 0; i < 5; ++i) {
        box("Other", {-10.0f - i, 0}, {1, 1});  // the world changes around it
        steps(1);
        // Exact equality is the point of this test: a difference in the last bit fails, though it
        // would pass a check with a tolerance.
        EXPECT_EQ(angleOf({4, 5}), first);
        EXPECT_EQ(angleOf({4.5f + 0.25f * i, 5}), first);
    }
    EXPECT_NEAR(first, std::atan2(2.0f, -1.0f), kExact);
}

TEST_F(PhysicsRayTable, AllHitsComeNearestFirstOncePerCollider) {
    // Created far to near, so creation order cannot pass for distance order.
    Collider& far = box("Far", {9, 0}, {1, 1});
    Collider& middle = circle("Middle", {6, 0}, 0.5f);
    auto* ground = placed("Ground", {0, 0}).AddComponent<CompositeCollider>();
    // The ray along y = 0 crosses all three pieces, but they belong to one collider and must give
    // one hit. The slope from (-3, -1) to (-2, 1) is at x = -2.5 there.
    ASSERT_TRUE(ground->setShapes({{2, -0.5f, 1, 1}, {3, -0.5f, 1, 1}}, {{{-3, -1}, {-2, -1}, {-2, 1}}}));

    auto hits = physics.raycastAll({-5, 0}, {1, 0}, kInf, LayerMask::all());
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider.get(), ground);
    EXPECT_NEAR(hits[0].point.x, -2.5f, kExact);  // the slope piece comes before the boxes
    EXPECT_NEAR(hits[0].distance, 2.5f, kExact);
    EXPECT_EQ(hits[1].collider.get(), &middle);
    EXPECT_NEAR(hits[1].distance, 10.5f, kExact);
    EXPECT_EQ(hits[2].collider.get(), &far);
    EXPECT_NEAR(hits[2].distance, 13.5f, kExact);
    EXPECT_EQ(physics.raycast({-5, 0}, {1, 0}, kInf, LayerMask::all())->collider.get(), ground);

    // Starting inside the middle one: it comes first at distance 0.
    hits = physics.raycastAll({6, 0.1f}, {-1, 0}, kInf, LayerMask::all());
    // Far lies behind this ray. The composite is now met from the right, so its nearest point is
    // the box face at x = 4 and not the slope.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider.get(), &middle);
    EXPECT_EQ(hits[0].distance, 0);
    EXPECT_EQ(hits[0].normal, (Vec2{1, 0}));
    EXPECT_EQ(hits[1].collider.get(), ground);
    EXPECT_NEAR(hits[1].point.x, 4, kExact);
}

// A ray region answers as the plain queries do: for rays inside its box, for rays leaving it, and
// after the world changed while it was open (moved, switched off, made).
TEST_F(PhysicsRayTable, ARayRegionAnswersAsThePlainQueries) {
    BoxCollider& ground = box("Ground", {0, -1}, {20, 2});
    BoxCollider& wall = box("Wall", {3, 1}, {1, 2});
    BoxCollider& gone = box("Gone", {-3, 1}, {1, 2});
    box("Zone", {0, 1}, {1, 1}, "Enemies").isTrigger = true;
    steps(1);
    struct Ray {
        Vec2 origin, direction;
        float distance;
    };
    // From inside the trigger to the wall, the other way to the one switched off, down to the
    // ground, out of the box, unbounded, of no length, and down onto the one made.
    const Ray rays[] = {{{0, 0.6f}, {1, 0}, 4},  {{0, 0.6f}, {-1, 0}, 4},    {{0.5f, 0.5f}, {0, -1}, 1},
                        {{0, 0.6f}, {1, 0}, 40}, {{0, 1.2f}, {0, -1}, kInf}, {{3, 1}, {1, 0}, 0},
                        {{-1.5f, 1.5f}, {0, -1}, 2}};
    auto cast = [&] {
        std::vector<std::vector<RaycastHit>> out;
        // One list of hits per ray, in the order of rays, so results from different moments can be
        // compared by index.
        for (const Ray& r : rays) out.push_back(physics.raycastAll(r.origin, r.direction, r.distance, LayerMask::all()));
        return out;
    };
    // The ASSERTs leave just this lambda, not the test, so the remaining changes are still tried
    // after a mismatch.
    auto expectSame = [](const std::vector<std::vector<RaycastHit>>& a, const std::vector<std::vector<RaycastHit>>& b,
                         const char* when) {
        ASSERT_EQ(a.size(), b.size());
        for (size_t r = 0; r < a.size(); ++r) {
            ASSERT_EQ(a[r].size(), b[r].size()) << when << ", ray " << r;
            for (size_t i = 0; i < a[r].size(); ++i) {
                EXPECT_EQ(a[r][i].collider.get(), b[r][i].collider.get()) << when << ", ray " << r << " hit " << i;
                EXPECT_EQ(a[r][i].point, b[r][i].point) << when << ", ray " << r << " hit " << i;
                EXPECT_EQ(a[r][i].normal, b[r][i].normal) << when << ", ray " << r << " hit " << i;
            }
        }
    };
    const auto plain = cast();
    ASSERT_EQ(plain[0].size(), 2u);
    // Hit 0 is the trigger that the ray starts in, so the solid box comes second.
    EXPECT_EQ(plain[0][1].collider.get(), &wall);
    EXPECT_EQ(plain[1][1].collider.get(), &gone);
    {
        // The region lasts as long as its block. It spans x from -5 to 5 and y from -3 to 3, so
        // the ray of length 40 runs out of it.
        PhysicsWorld::RayRegion region(physics, {-5, -3, 10, 6});
        expectSame(cast(), plain, "unchanged");
    }
    // The changes add up, since nothing is undone between rounds: Gone is still off and Wall still
    // moved when New is made. The check after the loop relies on this order.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"switched off", [&] { gone.setEnabled(false); }},
        {"moved", [&] { wall.transform().setPosition({2, 1}); }},
        {"made", [&] { box("New", {-1.5f, 0.5f}, {0.5f, 0.5f}); }},
        {"switched off and on", [&] {
             ground.setEnabled(false);
             ground.setEnabled(true);
         }}};
    for (const auto& [what, change] : changes) {
        std::vector<std::vector<RaycastHit>> inRegion;
        {
            PhysicsWorld::RayRegion region(physics, {-5, -3, 10, 6});
            // The result is dropped. This makes the region answer once from the old world, so an
            // answer kept from before the change would show up in the next cast.
            cast();
            change();
            inRegion = cast();
        }
        // This cast runs after the region has closed, so it is the plain answer for the changed
        // world.
        expectSame(inRegion, cast(), what);
    }
    // The changes were seen: the new box stands where the one switched off was looked for.
    ASSERT_EQ(cast()[1].size(), 2u);
    // Ray 1 goes left from (0, 0.6). It starts in Zone and then meets New's right face at x =
    // -1.25.
    EXPECT_EQ(cast()[1][1].collider->sceneObject().name, "New");
}

// options left as {} lets triggers be seen, and {false} leaves them out. hit is the answer
// expected from all the casts in the test.
struct MaskCase {
    const char* label;
    LayerMask mask;
    bool trigger;
    QueryOptions options;
    bool hit;
};

class PhysicsRayMasks : public PhysicsTest, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(PhysicsRayMasks, LayerMaskAndTriggerOption) {
    const MaskCase& c = GetParam();
    box("Enemy", {0, 0}, {1, 1}, "Enemies").isTrigger = c.trigger;
    EXPECT_EQ(physics.raycast({-5, 0}, {1, 0}, 10, c.mask, c.options).has_value(), c.hit);
    EXPECT_EQ(physics.raycastAll({-5, 0}, {1, 0}, 10, c.mask, c.options).size(), c.hit ? 1u : 0u);
    // The mask and the trigger option also apply to a collider that the ray starts in.
    EXPECT_EQ(physics.raycast({0, 0}, {1, 0}, 10, c.mask, c.options).has_value(), c.hit);  // from inside
}

// The values are built when gtest registers the tests, before a fixture exists, so maskOf has to
// work without one. The last row shows that leaving out triggers does not hide a solid collider.
INSTANTIATE_TEST_SUITE_P(Table, PhysicsRayMasks,
                         ::testing::Values(MaskCase{"own layer", maskOf({"Enemies"}), false, {}, true},
                                           MaskCase{"masked out", maskOf({"Ground", "Player"}), false, {}, false},
                                           MaskCase{"no layers", LayerMask{}, false, {}, false},
                                           MaskCase{"trigger seen", maskOf({"Enemies"}), true, {}, true},
                                           MaskCase{"trigger left out", maskOf({"Enemies"}), true, {false}, false},
                                           MaskCase{"solid with triggers left out", maskOf({"Enemies"}), false, {false}, true}),
                         [](const ::testing::TestParamInfo<MaskCase>& info) {
                             std::string name = info.param.label;
                             // Changes the copy in place, so "own layer" becomes "own_layer". The
                             // cast matters because isalnum is undefined for negative char values.
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST_F(PhysicsTest, RayHitsAnObjectAtThePlaceItWasMovedToInTheSameFrame) {
    BoxCollider& crate = box("Crate", {0, 0}, {1, 1});
    steps(1);
    crate.transform().setPosition({5, 0});
    // No step runs between the move and this cast, so the query itself has to take account of the
    // new position.
    auto hit = physics.raycast({0, 5}, {0, -1}, 10, LayerMask::all());
    EXPECT_FALSE(hit.has_value());
    hit = physics.raycast({5, 5}, {0, -1}, 10, LayerMask::all());
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, 0.5f, kExact);

    // A parent move carries a child collider along, and a turn turns it.
    SceneObject& parent = placed("Parent", {0, 0});
    // The child starts 2 to the right of its parent. Moving the parent to (0, 10) and turning it
    // by 90 degrees puts the child at (0, 12), with its top at y = 12.5.
    SceneObject& child = placed("Child", {2, 0}, "Ground", &parent);
    child.AddComponent<BoxCollider>()->setSize({1, 1});
    parent.transform().setPosition({0, 10});
    parent.transform().setEulerAngles({0, 0, 90});
    hit = physics.raycast({0, 20}, {0, -1}, 20, LayerMask::all());
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider.get(), child.GetComponent<Collider>());
    EXPECT_NEAR(hit->point.y, 12.5f, kExact);
}

// NaN, a negative distance or a missing direction must give an empty result.
TEST_F(PhysicsTest, BadRayInputFindsNothing) {
    box("B", {0, 0}, {1, 1});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(physics.raycast({nan, 0}, {1, 0}, 10, LayerMask::all()));
    EXPECT_FALSE(physics.raycast({-5, 0}, {nan, 0}, 10, LayerMask::all()));
    EXPECT_FALSE(physics.raycast({-5, 0}, {1, 0}, nan, LayerMask::all()));
    EXPECT_FALSE(physics.raycast({-5, 0}, {1, 0}, -1, LayerMask::all()));
    EXPECT_FALSE(physics.raycast({-5, 0}, {0, 0}, 10, LayerMask::all()));  // no direction: only what it starts in
    EXPECT_TRUE(physics.raycast({0, 0}, {0, 0}, 10, LayerMask::all()));
    // Equal ends leave the line without length or direction, and it starts outside the box.
    EXPECT_FALSE(physics.linecast({-5, 0}, {-5, 0}, LayerMask::all()));
    EXPECT_TRUE(physics.raycast({0, 0}, {1, 0}, 1e-30f, LayerMask::all()));  // rounds to no length
    // The same tiny length from outside the box finds nothing, so the hit above comes from where
    // that ray starts.
    EXPECT_FALSE(physics.raycast({-5, 0}, {1, 0}, 1e-30f, LayerMask::all()));
}

}  // namespace
}  // namespace physicstest
