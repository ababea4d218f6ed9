// The numeric helpers whose edge behaviour the game relies on, value by value.
#include "engine/core/Math.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Zero counts as positive, and so does negative zero, which compares equal to it. The 1e-30 rows
// show that there is no tolerance around zero: the smallest magnitudes keep their own sign.
TEST(MathTest, SignOfZeroIsPlusOne) {
    const struct {
        float v, expected;
    } cases[] = {{0.0f, 1}, {-0.0f, 1}, {3, 1}, {-2, -1}, {1e-30f, 1}, {-1e-30f, -1}};
    for (const auto& row : cases) EXPECT_EQ(math::sign(row.v), row.expected) << row.v;
}

// The lower bound is tested first and the upper one only if that did not apply. With lo 5 and hi
// 1, the value 3 is below 5 and gives 5, while 5 is not below 5 but is above 1 and gives 1.
// std::clamp is undefined for such bounds, so it cannot stand in here.
TEST(MathTest, ClampWithInvertedBoundsGivesLowBelowItAndHighOtherwise) {
    const struct {
        float v, lo, hi, expected;
    } cases[] = {
        {-1, 0, 10, 0}, {5, 0, 10, 5}, {11, 0, 10, 10}, {10, 0, 10, 10},
        // lo > hi
        {0, 5, 1, 5}, {3, 5, 1, 5}, {4.99f, 5, 1, 5}, {5, 5, 1, 1}, {7, 5, 1, 1},
    };
    for (const auto& row : cases)
        EXPECT_EQ(math::clamp(row.v, row.lo, row.hi), row.expected) << row.v << " in [" << row.lo << ", " << row.hi << "]";
    // The integer version must make the same choices, inverted bounds included.
    const struct {
        int v, lo, hi, expected;
    } ints[] = {{-1, 0, 10, 0}, {11, 0, 10, 10}, {0, 5, 1, 5}, {3, 5, 1, 5}, {5, 5, 1, 1}, {7, 5, 1, 1}};
    for (const auto& row : ints)
        EXPECT_EQ(math::clamp(row.v, row.lo, row.hi), row.expected) << row.v << " in [" << row.lo << ", " << row.hi << "]";
    EXPECT_EQ(math::clamp01(1.5f), 1);
    EXPECT_EQ(math::clamp01(-0.5f), 0);
    EXPECT_EQ(math::lerp(2, 4, 1.5f), 4) << "lerp clamps t";
    EXPECT_EQ(math::lerp(2, 4, -1), 2);
    EXPECT_EQ(math::lerp(2, 4, 0.25f), 2.5f);
}

// The curve is t²(3 - 2t) with t first clamped to 0..1. For t = 0.25 that is 0.0625 * 2.5 =
// 0.15625, so 0 to 10 gives 1.5625. For t = 0.75 it is 0.84375, and 2 - 4 * 0.84375 = -1.375 shows
// that a falling range works too.
TEST(MathTest, SmoothStep) {
    const struct {
        float a, b, t, expected;
    } cases[] = {{0, 10, 0, 0},   {0, 10, 0.5f, 5}, {0, 10, 0.25f, 1.5625f}, {0, 10, 1.5f, 10},
                 {0, 10, -1, 0}, {2, -2, 0.75f, -1.375f}};
    for (const auto& row : cases) EXPECT_FLOAT_EQ(math::smoothStep(row.a, row.b, row.t), row.expected) << row.t;
}

TEST(MathTest, SmoothDampFollowsTheCriticallyDampedSpringAndStopsAtTheTarget) {
    // Values worked out from the follower's definition: ω = 2/s, x = ωdt, k = 1/(1 + x + 0.48x² + 0.235x³).
    const struct {
        // First row traced: ω = 20, x = 1/3 and k = 0.716656. The step term is (0 + 20 * -10) / 60
        // = -3.3333, so the value is 10 + (-10 - 3.3333) * k = 0.4446 and the new rate is 20 *
        // 3.3333 * k = 47.777. In the upward overshoot row the same sums give about 2.03, past the
        // target 1, so the result is pinned to 1 and the rate is zeroed.
        const char* name;
        float current, target, rate, smoothTime, dt, out, rateOut;
    } cases[] = {
        {"from rest", 0, 10, 0, 0.1f, 1.0f / 60, 0.444592f, 47.777040f},
        {"downwards", 10, 0, 0, 0.2f, 1.0f / 60, 9.877898f, -14.111283f},
        {"carrying a rate", 0.5f, 1, 2, 0.3f, 0.05f, 0.593895f, 1.751825f},
        {"zero smoothing time is 0.0001", 0, 5, 0, 0, 1.0f / 60, 4.999809f, 3.806317f},
        {"overshoot upwards lands on the target", 0, 1, 100, 0.1f, 0.1f, 1, 0},
        {"overshoot downwards lands on the target", 1, 0, -100, 0.1f, 0.1f, 0, 0},
        {"already there", 3, 3, 0, 0.1f, 1.0f / 60, 3, 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // smoothDamp reads the rate and writes the new one back through this argument, so each row
        // needs its own mutable copy.
        float rate = row.rate;
        EXPECT_NEAR(math::smoothDamp(row.current, row.target, rate, row.smoothTime, row.dt), row.out, 1e-4);
        EXPECT_NEAR(rate, row.rateOut, 1e-3);
    }
}

TEST(MathTest, MoveTowardsAndAngle) {
    EXPECT_EQ(math::moveTowards(0, 10, 3), 3);
    EXPECT_EQ(math::moveTowards(0, 2, 3), 2);
    EXPECT_EQ(math::moveTowards(5, 0, 1), 4);
    // The distance is 5, so a step of 2.5 covers half of it; the step of 6 below would pass the
    // target and lands exactly on it.
    EXPECT_EQ(math::moveTowards(Vec3{0, 0, 0}, Vec3{3, 4, 0}, 2.5f), (Vec3{1.5f, 2, 0}));
    EXPECT_EQ(math::moveTowards(Vec3{0, 0, 0}, Vec3{3, 4, 0}, 6), (Vec3{3, 4, 0}));
    // Length does not matter, as the (0, 2) to (0, 5) row shows, and a zero vector on either side
    // gives 0 degrees instead of a NaN from dividing by its length.
    const struct {
        Vec2 from, to;
        float degrees;
    } angles[] = {{{1, 0}, {0, 1}, 90}, {{1, 0}, {-1, 0}, 180}, {{1, 0}, {1, 1}, 45},
                  {{0, 2}, {0, 5}, 0},  {{0, 0}, {1, 0}, 0},    {{1, 0}, {0, 0}, 0}};
    for (const auto& row : angles) EXPECT_NEAR(math::angle(row.from, row.to), row.degrees, 1e-4);
}

// Converting an out-of-range double to int and overflowing a signed int are both undefined in C++,
// so these helpers have to settle the result first. Conversion truncates towards zero, sticks at
// the limits and maps NaN to 0. INT_MIN * -1 would be 2147483648, one more than fits, and becomes
// INT_MAX.
TEST(MathTest, SaturatingConversionAndArithmeticAtTheIntLimits) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double v;
        int expected;
    } conversions[] = {{2.9, 2},          {-2.9, -2},       {2147483646.5, INT_MAX - 1}, {2147483647.0, INT_MAX},
                       {3e9, INT_MAX},    {-3e9, INT_MIN},  {-2147483648.0, INT_MIN},    {inf, INT_MAX},
                       {-inf, INT_MIN},   {std::nan(""), 0}};
    for (const auto& row : conversions) EXPECT_EQ(math::saturatingInt(row.v), row.expected) << row.v;
    const struct {
        int a, b, sum, product;
    } pairs[] = {
        {INT_MAX, 1, INT_MAX, INT_MAX},       {INT_MIN, -1, INT_MIN, INT_MAX}, {INT_MAX, INT_MIN, -1, INT_MIN},
        {INT_MAX - 5, 3, INT_MAX - 2, INT_MAX}, {-5, 3, -2, -15},               {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
    };
    for (const auto& row : pairs) {
        EXPECT_EQ(math::saturatingAdd(row.a, row.b), row.sum) << row.a << " + " << row.b;
        EXPECT_EQ(math::saturatingMul(row.a, row.b), row.product) << row.a << " * " << row.b;
    }
}

// Accepted text is a # followed by six or eight hex digits in either case. Without the last pair
// alpha is 1; with 80 it is 128 / 255.
TEST(MathTest, ColourParsing) {
    const struct {
        const char* text;
        bool ok;
        Color expected;
    } cases[] = {
        {"#ff000080", true, {1, 0, 0, 128 / 255.0f}}, {"#00FF00", true, {0, 1, 0, 1}}, {"ff0000", false, {}},
        {"#ff00", false, {}},                        {"#gg0000", false, {}},          {"#ff0000ff00", false, {}},
    };
    for (const auto& row : cases) {
        Color c;
        EXPECT_EQ(Color::parse(row.text, c), row.ok) << row.text;
        // The colour is compared only after a successful parse; what a refused text leaves in it
        // is not pinned down here.
        if (row.ok) {
            EXPECT_EQ(c, row.expected) << row.text;
        }
    }
    Color untouched;
    EXPECT_FALSE(Color::parse(nullptr, untouched));
}

}  // namespace
}  // namespace engine
