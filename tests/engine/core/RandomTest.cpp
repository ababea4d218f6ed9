// The seeded random source: replayable, and the ranges callers rely on.
#include "engine/core/Random.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace engine {
namespace {

// a and b draw in lockstep through both kinds of call, so their states stay equal. A single draw
// from c could match by chance, hence the flag gathered over 100 rounds.
TEST(RandomTest, TheSameSeedGivesTheSameRun) {
    Random a(1234), b(1234), c(4321);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        float fa = a.range(-3.0f, 3.0f), fb = b.range(-3.0f, 3.0f);
        EXPECT_EQ(fa, fb);
        EXPECT_EQ(a.below(1000), b.below(1000));
        differs = differs || fa != c.range(-3.0f, 3.0f);
    }
    EXPECT_TRUE(differs) << "another seed gives another run";
    // Reseeding must replace the whole state, whatever was drawn before.
    a.seed(7);
    b.seed(7);
    EXPECT_EQ(a.insideUnitCircle(), b.insideUnitCircle());
}

TEST(RandomTest, RunsAreTheSameOnEveryStandardLibrary) {
    // The generator's 10,000th output is fixed by the language standard for the default seed.
    Random r(5489);
    int last = 0;
    // Holds only if each call consumes exactly one 64-bit output and reduces it by remainder. The
    // standard distributions leave their algorithm to the library, so using one could change the
    // numbers between platforms.
    for (int i = 0; i < 10000; ++i) last = r.below(INT_MAX);
    EXPECT_EQ(last, static_cast<int>(9981545732273789042ull % static_cast<uint64_t>(INT_MAX)));
}

TEST(RandomTest, Ranges) {
    Random r(99);
    const struct {
        float a, b, lo, hi;
    } floats[] = {{2, 5, 2, 5}, {5, 2, 2, 5}, {-1, -1, -1, -1}, {0, 1, 0, 1}};
    for (const auto& row : floats)
        for (int i = 0; i < 200; ++i) {
            // Float bounds may come in either order and both ends are allowed; the integer range
            // below excludes its upper end.
            float v = r.range(row.a, row.b);
            EXPECT_GE(v, row.lo) << row.a << ", " << row.b;
            EXPECT_LE(v, row.hi) << row.a << ", " << row.b;
        }
    bool seen[4] = {};
    for (int i = 0; i < 400; ++i) {
        int v = r.below(4);
        // The fatal assertions leave the test before a bad value could index outside seen.
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        seen[v] = true;
        int w = r.range(10, 13);
        ASSERT_GE(w, 10);
        ASSERT_LT(w, 13);
        ASSERT_LE(r.insideUnitCircle().sqrLength(), 1.0f);
        Vec3 s = r.insideUnitSphere();
        ASSERT_LE(s.x * s.x + s.y * s.y + s.z * s.z, 1.0f);
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2] && seen[3]);
    // An empty range gives its lower bound, with no division by zero.
    EXPECT_EQ(r.below(0), 0);
    EXPECT_EQ(r.range(3, 3), 3);
}

}  // namespace
}  // namespace engine
