/*
 * Checks the geometry of partly filled images without drawing anything. A horizontal fill must
 * return the strip kept from a rectangle, and a radial fill the points of a fan that starts at the
 * centre and follows the outline; both are compared with hand-computed tables.
 */
#include "engine/ui/ImageFill.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace engine;

TEST(ImageFill, HorizontalKeepsAStripFromTheOriginSide) {
    struct Case {
        float amount;
        FillOrigin origin;
        Rect expected;
    };
    // A 0.3 fill of width 100 keeps 30: from the left x stays 10, from the right it is 10 + 100 -
    // 30 = 80. Amounts above 1 give the full rectangle, while negative ones and NaN give zero
    // width.
    const Rect r{10, 20, 100, 50};
    for (const Case& c : {Case{0.3f, FillOrigin::Left, {10, 20, 30, 50}}, Case{0.3f, FillOrigin::Right, {80, 20, 30, 50}},
                          Case{1.5f, FillOrigin::Left, r}, Case{-1, FillOrigin::Right, {110, 20, 0, 50}},
                          Case{NAN, FillOrigin::Left, {10, 20, 0, 50}}}) {
        Rect got = ImageFill::horizontal(r, c.amount, c.origin);
        EXPECT_NEAR(got.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(got.width, c.expected.width, 1e-4f);
        EXPECT_EQ(got.y, c.expected.y);
        EXPECT_EQ(got.height, c.expected.height);
    }
}

struct RadialCase {
    const char* label;
    Rect rect;
    float amount;
    FillOrigin origin;
    bool clockwise;
    std::vector<Vec2> fan;
};

class ImageFillRadial : public ::testing::TestWithParam<RadialCase> {};

TEST_P(ImageFillRadial, SweepsFromTheOriginEdgeThroughTheCorners) {
    const RadialCase& c = GetParam();
    auto fan = ImageFill::radial(c.rect, c.amount, c.origin, c.clockwise);
    // Must stop the test on a mismatch, because the loop indexes the expected fan by the size of
    // the actual one.
    ASSERT_EQ(fan.size(), c.fan.size()) << c.label;
    for (size_t i = 0; i < fan.size(); ++i) {
        EXPECT_NEAR(fan[i].x, c.fan[i].x, 1e-3f) << c.label << " point " << i;
        EXPECT_NEAR(fan[i].y, c.fan[i].y, 1e-3f) << c.label << " point " << i;
    }
}

const Rect kSquare{0, 0, 100, 100};

// Points run centre, middle of the origin edge, corners passed, end of the sweep. A full turn
// repeats its first edge point to close the outline; zero, NaN and an empty rectangle give no
// points. In the wide case the centre is (100, 50), so 45 degrees goes 50 up and 50 right to (150,
// 0).
INSTANTIATE_TEST_SUITE_P(
    Table, ImageFillRadial,
    ::testing::Values(
        RadialCase{"quarter from the top", kSquare, 0.25f, FillOrigin::Top, true, {{50, 50}, {50, 0}, {100, 0}, {100, 50}}},
        RadialCase{"half from the top", kSquare, 0.5f, FillOrigin::Top, true, {{50, 50}, {50, 0}, {100, 0}, {100, 100}, {50, 100}}},
        RadialCase{"quarter anticlockwise", kSquare, 0.25f, FillOrigin::Top, false, {{50, 50}, {50, 0}, {0, 0}, {0, 50}}},
        RadialCase{"quarter from the left", kSquare, 0.25f, FillOrigin::Left, true, {{50, 50}, {0, 50}, {0, 0}, {50, 0}}},
        RadialCase{"quarter from the bottom", kSquare, 0.25f, FillOrigin::Bottom, true, {{50, 50}, {50, 100}, {0, 100}, {0, 50}}},
        RadialCase{"full turn", kSquare, 1, FillOrigin::Top, true,
                   {{50, 50}, {50, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}, {50, 0}}},
        RadialCase{"nothing", kSquare, 0, FillOrigin::Top, true, {}},
        // 45 degrees on a wide rectangle stops on the top edge, short of the corner.
        RadialCase{"wide eighth", {0, 0, 200, 100}, 0.125f, FillOrigin::Top, true, {{100, 50}, {100, 0}, {150, 0}}},
        RadialCase{"not a number", kSquare, NAN, FillOrigin::Top, true, {}},
        RadialCase{"empty rectangle", {0, 0, 0, 10}, 0.5f, FillOrigin::Top, true, {}}),
    [](const auto& info) {
        std::string name = info.param.label;
        // The cast matters because isalnum has undefined behaviour for negative char values.
        for (char& c : name)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

}  // namespace
