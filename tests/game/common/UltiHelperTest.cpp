/*
 * Checks the maths helpers as plain functions, and the two helpers that need scene objects through
 * an engine fixture. The draw-to-index rule is tested with given draws, so its boundaries are
 * exact, and then through a random generator.
 */
#include "game/common/UltiHelper.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/anim/Animator.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Transform.hpp"
#include "support/EngineTest.hpp"

namespace game {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(UltiHelperTest, AnglesAndVectors) {
    struct Row {
        float degree;
        engine::Vec2 vector;
    };
    for (const Row& r : {Row{0, {1, 0}}, Row{90, {0, 1}}, Row{180, {-1, 0}}, Row{-90, {0, -1}}}) {
        SCOPED_TRACE(r.degree);
        engine::Vec2 v = UltiHelper::AngleToVector2(r.degree);
        EXPECT_NEAR(v.x, r.vector.x, 1e-6f);
        EXPECT_NEAR(v.y, r.vector.y, 1e-6f);
        EXPECT_NEAR(UltiHelper::Vector2ToAngle(r.vector), r.degree, 1e-4f);
    }
    EXPECT_FLOAT_EQ(UltiHelper::angleInput({1, 1}), 45);
}

TEST(UltiHelperTest, WeightedIndexByDraw) {
    struct Row {
        std::vector<float> weights;
        float r;
        int expected;
    };
    // The weights 1, 0, 3 total 4, so index 0 owns draws up to 1/4. A draw of exactly 0.25 still
    // picks it, and 0.26 passes over the zero weight to index 2. Zero, negative and NaN weights
    // cannot be chosen, an infinite one can, and -1 means nothing was choosable.
    const Row rows[] = {
        {{1, 0, 3}, 0.0f, 0},  {{1, 0, 3}, 0.25f, 0}, {{1, 0, 3}, 0.26f, 2}, {{1, 0, 3}, 1.0f, 2},
        {{0, kInf, 5}, 0.0f, 1}, {{-1, 0}, 0.5f, -1},  {{kNaN, 2}, 0.1f, 1},  {{}, 0.5f, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "r = " << r.r << ", " << r.weights.size() << " weights");
        EXPECT_EQ(UltiHelper::WeightedIndexFor(r.weights, r.r), r.expected);
    }
}

TEST(UltiHelperTest, WeightedIndexNeverPicksUnchoosableWeights) {
    engine::Random random(7);
    EXPECT_EQ(UltiHelper::GetRandomWeightedIndex({}, random), -1);
    for (int i = 0; i < 200; ++i) {
        int pick = UltiHelper::GetRandomWeightedIndex({-2, 1, 0, kNaN, 1}, random);
        EXPECT_TRUE(pick == 1 || pick == 4) << pick;
    }
}

class UltiHelperEngineTest : public testsupport::EngineTest {};

TEST_F(UltiHelperEngineTest, LookAtTargetTurnsPlusXTowardsTheTarget) {
    engine::SceneObject& owner = object("Turret");
    engine::SceneObject& target = object("Target");
    owner.transform().setPosition({1, 1, 0});
    target.transform().setPosition({1, 4, 0});
    // The target is straight above the owner, at 90 degrees from +X, and the third argument is
    // added to that: 90 + 10 = 100.
    UltiHelper::LookAtTarget(owner.transform(), target.transform(), 10);
    EXPECT_NEAR(owner.transform().eulerAngles().z, 100, 1e-3f);
}

TEST_F(UltiHelperEngineTest, AnimDurationOfAMissingClipIsZeroWithAnError) {
    auto* anim = object("Anim").AddComponent<engine::Animator>();
    // The capture has to exist before the call whose error it counts.
    engine::LogCapture log;
    EXPECT_EQ(UltiHelper::GetAnimDuration("attack", *anim), 0);
    EXPECT_EQ(log.count(engine::LogLevel::Error, "no animation found with name: attack"), 1);
}

}  // namespace
}  // namespace game
