// Collider bounds and scale, bad shapes from code and content, clones and run-time flag changes.
#include <cmath>
#include <functional>
#include <limits>

#include "PhysicsFixture.hpp"
#include "engine/content/ContentError.hpp"
#include "engine/content/Resources.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "support/TempAssetRoot.hpp"

namespace physicstest {
namespace {

constexpr float kExact = 1e-5f;
// NaN makes ordered comparisons false, so a check written as "size < minimum" would let it
// through. The nan cases below guard against that.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// A Rect holds its lower-left corner and its size: a 2x1 box centred on (5, 5) is {4, 4.5, 2, 1}.
void expectRect(const Rect& r, Rect expected) {
    EXPECT_NEAR(r.x, expected.x, kExact);
    EXPECT_NEAR(r.y, expected.y, kExact);
    EXPECT_NEAR(r.width, expected.width, kExact);
    EXPECT_NEAR(r.height, expected.height, kExact);
}

// Gives the table fixtures a common base, so the case lambdas can take it by reference and call
// the shape helpers on it.
class PhysicsColliders : public PhysicsTest {};

// The build function makes the collider at the origin with no turn or scale; the test then applies
// position, euler and scale. The expected rect is in world space.
struct BoundsCase {
    const char* label;
    std::function<Collider&(PhysicsColliders&)> build;
    Vec3 position, euler, scale;
    Rect expected;
};

class PhysicsBounds : public PhysicsColliders, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(PhysicsBounds, FollowTheTransformAtOnceEvenWhileDisabled) {
    const BoundsCase& c = GetParam();
    Collider& collider = c.build(*this);
    // Disabled before the transform is written, and with no step before bounds() is read, so the
    // result has to come from the current transform and not from a simulation update.
    collider.setEnabled(false);
    collider.transform().setPosition(c.position);
    collider.transform().setEulerAngles(c.euler);
    collider.transform().setLocalScale(c.scale);
    expectRect(collider.bounds(), c.expected);
    // Enabled, the shapes Box2D holds cover the same box (probed at its corners).
    collider.setEnabled(true);
    const Rect& r = c.expected;
    // A query box the size of the expected rect must find this one collider. It would also find a
    // shape that is too large, which is why two probes outside the rect follow.
    auto hits = physics.overlapBoxAll({r.x + r.width / 2, r.y + r.height / 2}, {r.width, r.height}, 0, LayerMask::all());
    ASSERT_EQ(hits.size(), 1u);
    // A strip of zero height, 0.01 below the bottom edge and half a unit longer at each end, must
    // miss. The next line does the same just left of the rect.
    EXPECT_FALSE(physics.overlapBox({r.x + r.width / 2, r.y - 0.01f}, {r.width + 1, 0}, 0, LayerMask::all()));
    EXPECT_FALSE(physics.overlapBox({r.x - 0.01f, r.y + r.height / 2}, {0, r.height + 1}, 0, LayerMask::all()));
}

INSTANTIATE_TEST_SUITE_P(
    Table, PhysicsBounds,
    ::testing::Values(
        BoundsCase{"box_moved", [](PhysicsColliders& t) -> Collider& { return t.box("B", {0, 0}, {2, 1}); },
                   {5, 5, 0}, {}, {1, 1, 1}, {4, 4.5f, 2, 1}},
        BoundsCase{"box_offset_scaled",
                   [](PhysicsColliders& t) -> Collider& {
                       // Scale applies to the offset as well as the size: with (2, 3) the centre
                       // moves from x = 1 to 2 and the 2x1 box becomes 4x3, so it starts at x = 2
                       // - 2 = 0 and y = -1.5.
                       auto& c = t.box("B", {0, 0}, {2, 1});
                       c.setOffset({1, 0});
                       return c;
                   },
                   {0, 0, 0}, {}, {2, 3, 1}, {0, -1.5f, 4, 3}},
        BoundsCase{"box_turned", [](PhysicsColliders& t) -> Collider& { return t.box("B", {0, 0}, {2, 1}); },
                   {0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {-0.5f, -1, 1, 2}},
        BoundsCase{"slope_mirrored",
                   [](PhysicsColliders& t) -> Collider& { return t.polygon("S", {0, 0}, {{0, 0}, {4, 0}, {4, 2}}); },
                   {1, 0, 0}, {}, {-1, 1, 1}, {-3, 0, 4, 2}},
        BoundsCase{"slope_upside_down",
                   [](PhysicsColliders& t) -> Collider& { return t.polygon("S", {0, 0}, {{0, 0}, {4, 0}, {4, 2}}); },
                   {0, 0, 0}, {}, {1, -2, 1}, {0, -4, 4, 4}},
        BoundsCase{"slope_turned_about_y",
                   [](PhysicsColliders& t) -> Collider& { return t.polygon("S", {0, 0}, {{0, 0}, {4, 0}, {4, 2}}); },
                   {0, 0, 0}, {0, 180, 0}, {1, 1, 1}, {-4, 0, 4, 2}},
        BoundsCase{"circle_scaled", [](PhysicsColliders& t) -> Collider& { return t.circle("C", {0, 0}, 0.5f); },
                   {2, 0, 0}, {}, {3, -1, 1}, {0.5f, -1.5f, 3, 3}},
        BoundsCase{"edge_turned", [](PhysicsColliders& t) -> Collider& { return t.edge("E", {0, 0}, {{0, 0}, {2, 0}, {2, 1}}); },
                   {0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {-1, 0, 1, 2}}),
    [](const ::testing::TestParamInfo<BoundsCase>& info) { return info.param.label; });

TEST_F(PhysicsColliders, AScaleOfZeroLeavesTheShapeOutUntilItGrowsBack) {
    LogCapture log;
    BoxCollider& b = box("Pop", {0, 0}, {1, 1});
    // The z scale stays 1; a zero on x and y is enough to take the shape out of queries.
    b.transform().setLocalScale({0, 0, 1});
    EXPECT_FALSE(physics.overlapPoint({0, 0}, LayerMask::all()));
    expectRect(b.bounds(), {0, 0, 0, 0});
    b.transform().setLocalScale({1, 1, 1});
    EXPECT_TRUE(physics.overlapPoint({0.4f, 0.4f}, LayerMask::all()));
    // Zero scale is not treated like a bad shape: the collider stays enabled and logs nothing, so
    // an object can shrink to nothing and grow back without being enabled again.
    EXPECT_TRUE(b.enabled());
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

// The apply function must name its object "Bad", since the test finds it by that name. The message
// is a fragment of the expected log line.
struct BadShape {
    const char* label;
    std::function<void(PhysicsColliders&)> apply;
    const char* message;
};

class PhysicsBadShapes : public PhysicsColliders, public ::testing::WithParamInterface<BadShape> {};

TEST_P(PhysicsBadShapes, AreLoggedAndDisableTheColliderWithoutReachingBox2D) {
    // The capture has to exist before apply runs, because the error is logged while the shape is
    // being set.
    LogCapture log;
    GetParam().apply(*this);
    ASSERT_EQ(log.count(LogLevel::Error, GetParam().message), 1) << (log.lines().empty() ? "" : log.lines()[0].text);
    EXPECT_TRUE(log.contains("\"Bad\""));
    EXPECT_TRUE(log.contains("the collider is disabled"));
    // Asking for the base type lets one test body serve boxes, circles, polygons, edges and
    // composites.
    auto* c = engine.Find("Bad")->GetComponent<Collider>();
    EXPECT_FALSE(c->enabled());
    EXPECT_FALSE(c->simulated());
    // Stepping gives a wrongly accepted shape the chance to enter the simulation before the query
    // looks for it.
    steps(2);
    EXPECT_TRUE(physics.overlapCircleAll({0, 0}, 5, LayerMask::all()).empty());
}

// Most cases are bad from the moment the helper builds them; negative_size and nan_offset start
// from a good 1x1 box and break it through a setter, so a working collider must be disabled too.
// In not_convex the point (1, 0.2) turns the outline the other way, while the collinear points
// make no turn at all.
INSTANTIATE_TEST_SUITE_P(
    Table, PhysicsBadShapes,
    ::testing::Values(
        BadShape{"zero_size", [](PhysicsColliders& t) { t.box("Bad", {0, 0}, {0, 1}); }, "box size must be at least"},
        BadShape{"negative_size", [](PhysicsColliders& t) { t.box("Bad", {0, 0}, {1, 1}).setSize({-1, 1}); }, "box size"},
        BadShape{"nan_size", [](PhysicsColliders& t) { t.box("Bad", {0, 0}, {kNaN, 1}); }, "box size"},
        BadShape{"zero_radius", [](PhysicsColliders& t) { t.circle("Bad", {0, 0}, 0); }, "radius must be positive"},
        BadShape{"two_points", [](PhysicsColliders& t) { t.polygon("Bad", {0, 0}, {{0, 0}, {1, 0}}); }, "at least 3 points"},
        BadShape{"nine_points",
                 [](PhysicsColliders& t) {
                     // Nine points 0.6 radians apart on the unit circle reach 4.8, short of a full
                     // turn, so the polygon is convex and its point count is the one thing wrong
                     // with it.
                     std::vector<Vec2> p;
                     for (int i = 0; i < 9; ++i) p.push_back({std::cos(i * 0.6f), std::sin(i * 0.6f)});
                     t.polygon("Bad", {0, 0}, p);
                 },
                 "at most 8 points"},
        BadShape{"not_convex", [](PhysicsColliders& t) { t.polygon("Bad", {0, 0}, {{0, 0}, {2, 0}, {1, 0.2f}, {1, 2}}); },
                 "not a strictly convex polygon"},
        BadShape{"collinear", [](PhysicsColliders& t) { t.polygon("Bad", {0, 0}, {{0, 0}, {1, 0}, {2, 0}}); },
                 "not a strictly convex polygon"},
        BadShape{"star",
                 [](PhysicsColliders& t) {
                     // Each step of 4/5 pi is 144 degrees, so the outline turns the same way at
                     // every corner but goes round twice. A test of turn direction alone would
                     // accept it.
                     std::vector<Vec2> p;
                     for (int i = 0; i < 5; ++i) p.push_back({std::cos(i * 4 * kPi / 5), std::sin(i * 4 * kPi / 5)});
                     t.polygon("Bad", {0, 0}, p);
                 },
                 "wind around more than once"},
        BadShape{"nan_point", [](PhysicsColliders& t) { t.polygon("Bad", {0, 0}, {{0, 0}, {1, 0}, {kNaN, 1}}); }, "not a finite number"},
        BadShape{"welded_points", [](PhysicsColliders& t) { t.polygon("Bad", {0, 0}, {{0, 0}, {1, 0}, {1, 1}, {1.001f, 1}}); },
                 "are closer than"},
        BadShape{"one_point_edge", [](PhysicsColliders& t) { t.edge("Bad", {0, 0}, {{0, 0}}); }, "at least 2 points"},
        BadShape{"repeated_edge_point", [](PhysicsColliders& t) { t.edge("Bad", {0, 0}, {{0, 0}, {1, 0}, {1, 0}}); }, "are closer than"},
        BadShape{"nan_offset", [](PhysicsColliders& t) { t.box("Bad", {0, 0}, {1, 1}).setOffset({kNaN, 0}); }, "offset must be finite"},
        BadShape{"composite_rect",
                 [](PhysicsColliders& t) {
                     // The second rect has zero width. The message counts from 0, hence "rect 1",
                     // and setShapes reports the refusal by returning false.
                     auto* c = t.placed("Bad", {0, 0}).AddComponent<CompositeCollider>();
                     EXPECT_FALSE(c->setShapes({{0, 0, 1, 1}, {1, 0, 0, 1}}, {}));
                 },
                 "rect 1: box size"},
        BadShape{"composite_polygon",
                 [](PhysicsColliders& t) {
                     // The rect is good, but one bad polygon rejects the whole set: the test's
                     // final overlap query must find nothing, not even the rect.
                     auto* c = t.placed("Bad", {0, 0}).AddComponent<CompositeCollider>();
                     EXPECT_FALSE(c->setShapes({{0, 0, 1, 1}}, {{{0, 0}, {1, 0}}}));
                 },
                 "polygon 0: a polygon needs at least 3 points"}),
    [](const ::testing::TestParamInfo<BadShape>& info) { return info.param.label; });

// The component is the JSON of a single component, and the expected text is the path to the bad
// value followed by the message.
struct BadContent {
    const char* label;
    const char* component;
    const char* expected;
};

class PhysicsShapeContent : public PhysicsColliders, public ::testing::WithParamInterface<BadContent> {
protected:
    testsupport::TempAssetRoot assets;
};

TEST_P(PhysicsShapeContent, BadShapesAreContentErrorsWithFileAndPath) {
    const BadContent& c = GetParam();
    // The component sits in a child, so the error path has to follow the nesting, as in
    // /children/0/components/0/size.
    assets.write("Templates/T.json", std::string(R"({"name": "T", "children": [{"name": "Ground", "components": [)") +
                                         c.component + "]}]}");
    try {
        // Loading alone must throw; no object is instantiated from the template.
        Resources::of(engine).loadOrThrow("T");
        FAIL() << "no error for " << c.label;
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("T.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
}

// Expected texts are searched for as substrings, so those starting at /components/0 also match the
// longer path through the child. The last case covers an unknown enum name on a Body instead of a
// shape.
INSTANTIATE_TEST_SUITE_P(
    Table, PhysicsShapeContent,
    ::testing::Values(
        BadContent{"zero_box", R"({"type": "BoxCollider", "size": [0, 1]})",
                   "/children/0/components/0/size: box size must be at least 0.005 on both axes, got [0, 1]"},
        BadContent{"negative_radius", R"({"type": "CircleCollider", "radius": -2})",
                   "/children/0/components/0/radius: radius must be positive, got -2"},
        BadContent{"short_polygon", R"({"type": "PolygonCollider", "points": [[0, 0], [1, 1]]})",
                   "/children/0/components/0/points: a polygon needs at least 3 points, got 2"},
        BadContent{"concave_polygon", R"({"type": "PolygonCollider", "points": [[0, 0], [2, 0], [1, 0.2], [1, 2]]})",
                   "/components/0/points: the points are not a strictly convex polygon"},
        BadContent{"short_edge", R"({"type": "EdgeCollider", "points": [[0, 0]]})",
                   "/components/0/points: an edge needs at least 2 points, got 1"},
        BadContent{"bad_body_type", R"({"type": "Body", "bodyType": "Floating"})",
                   "/components/0/bodyType: unknown name \"Floating\" (expected one of: Dynamic, Kinematic, Static)"}),
    [](const ::testing::TestParamInfo<BadContent>& info) { return info.param.label; });

TEST_F(PhysicsColliders, GoodContentBuildsEveryShape) {
    testsupport::TempAssetRoot assets;
    assets.write("Templates/Level.json", R"({"name": "Level", "layer": "Ground", "components": [
        {"type": "BoxCollider", "size": [2, 1], "offset": [0, -0.5]},
        {"type": "CircleCollider", "radius": 0.25, "offset": [5, 0], "isTrigger": true},
        {"type": "PolygonCollider", "points": [[10, 0], [14, 0], [14, 2]]},
        {"type": "EdgeCollider", "points": [[20, 0], [22, 0], [22, 1]]},
        {"type": "Body", "bodyType": "Static"}]})");
    SceneObject& level = engine.Instantiate(Resources::of(engine).loadOrThrow("Level"));
    // At y = -0.5 the ray crosses the box, which spans x -1 to 1 and y -1 to 0. The circle, the
    // slope and the edge all lie higher.
    auto hits = physics.raycastAll({-5, -0.5f}, {1, 0}, 100, maskOf({"Ground"}));
    ASSERT_EQ(hits.size(), 1u);  // one collider, however many pieces the ray passes
    EXPECT_NEAR(hits[0].point.x, -1, kExact);
    // Starts at x = 15, beyond the slope's end at 14, so the edge is the first thing in its way.
    auto hit = physics.raycast({15, 0.5f}, {1, 0}, 100, maskOf({"Ground"}));
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.x, 22, kExact);  // the edge's upright segment
    // The circle is a trigger, and point queries report triggers as well.
    EXPECT_TRUE(physics.overlapPoint({5, 0}, maskOf({"Ground"})).has_value());
    // The slope is 1.75 high at x = 13.5, so y = 1 is inside it.
    EXPECT_TRUE(physics.overlapPoint({13.5f, 1}, maskOf({"Ground"})).has_value());
    EXPECT_EQ(level.GetComponent<Body>()->bodyType, BodyType::Static);
}

TEST_F(PhysicsColliders, AClonedColliderIsANewColliderAtTheClonesPlace) {
    BoxCollider& original = box("Crate", {0, 0}, {1, 1});
    SceneObject& copy = engine.Instantiate(original.sceneObject(), Vec3{10, 0, 0});
    auto* clone = copy.GetComponent<BoxCollider>();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->size(), (Vec2{1, 1}));
    // Serials grow with creation, so a clone gets its own instead of copying the original's.
    EXPECT_GT(clone->serial(), original.serial());
    auto hits = physics.raycastAll({-5, 0}, {1, 0}, 30, LayerMask::all());
    ASSERT_EQ(hits.size(), 2u);
    // Hits come nearest first: the original's face at x = -0.5, then the clone's at 10 - 0.5 =
    // 9.5.
    EXPECT_EQ(hits[0].collider.get(), &original);
    EXPECT_EQ(hits[1].collider.get(), clone);
    EXPECT_NEAR(hits[1].point.x, 9.5f, kExact);
    engine.Destroy(&original.sceneObject());
    EXPECT_FALSE(hits[0].collider);  // the snapshot's handle reads empty
    // No step has run since Destroy, so the original leaves queries at once while the clone stays.
    EXPECT_EQ(physics.raycastAll({-5, 0}, {1, 0}, 30, LayerMask::all()).size(), 1u);
}

TEST_F(PhysicsColliders, TriggerFlagAndLayerChangesReachTheSimulation) {
    // The top face is at y = 0, so the 1x1 crate rests with its centre at 0.5.
    BoxCollider& floor = box("Floor", {0, -1}, {10, 2});
    SceneObject& crate = placed("Crate", {0, 0.5f}, "Default");
    body(crate, BodyType::Dynamic);
    crate.AddComponent<BoxCollider>();
    steps(20);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
    floor.isTrigger = true;  // it no longer holds the crate up
    // Twenty steps of 0.02 s are a free fall of about 0.8, taking the centre from 0.5 to roughly
    // -0.3.
    steps(20);
    EXPECT_LT(crate.transform().position().y, 0);
    // Solid again, so when the crate falls through the second time, its layer must be the reason.
    floor.isTrigger = false;
    crate.transform().setPosition({0, 3});
    // Moving the transform keeps the velocity, so the speed from the first fall is cleared.
    crate.GetComponent<Body>()->setVelocity({0, 0});
    crate.layer = layerOf("IgnoreAll");  // the matrix lets nothing meet this layer
    steps(60);
    // A crate that still met the floor would have stopped near 0.5.
    EXPECT_LT(crate.transform().position().y, -1);
}

}  // namespace
}  // namespace physicstest
