// The rows a set of opaque rectangles fills from edge to edge, which the renderer tells the
// drawables behind them they need not draw.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/DrawContext.hpp"

namespace {

using engine::DrawContext;
using engine::ScreenRows;

// Runs a table of rectangle sets against a target 100 pixels wide and compares the span of rows
// that they cover without a gap from the left edge to the right.
TEST(DrawContextRows, RowsSpannedFromEdgeToEdge) {
    struct Case {
        const char* what;
        std::vector<SDL_Rect> rects;
        ScreenRows expected;
    };
    // Rectangles are x, y, width, height, and the expected span ends one past its last row. In
    // "only where both reach" the left half covers rows 0 to 40 and the right half 20 to 60, so
    // only 20 to 40 are full.
    const Case cases[] = {
        {"none", {}, {}},
        {"one across", {{0, 10, 100, 20}}, {10, 30}},
        {"wider than the target", {{-5, 10, 120, 20}}, {10, 30}},
        {"short of the right edge", {{0, 10, 99, 20}}, {}},
        {"short of the left edge", {{1, 10, 99, 20}}, {}},
        {"side by side, in any order", {{50, 0, 50, 40}, {0, 0, 50, 40}}, {0, 40}},
        {"a gap between", {{0, 0, 49, 40}, {50, 0, 50, 40}}, {}},
        {"overlapping", {{0, 0, 60, 40}, {40, 0, 60, 40}}, {0, 40}},
        {"only where both reach", {{0, 0, 50, 40}, {50, 20, 50, 40}}, {20, 40}},
        {"bands on top of each other join", {{0, 0, 100, 10}, {0, 10, 30, 5}, {30, 10, 70, 5}}, {0, 15}},
        {"the longer of two runs", {{0, 0, 100, 10}, {0, 20, 100, 30}}, {20, 50}},
        {"a hole breaks the run", {{0, 0, 100, 10}, {0, 10, 40, 10}, {60, 10, 40, 10}, {0, 20, 100, 5}}, {0, 10}},
        {"empty rects ignored", {{0, 0, 100, 0}, {0, 5, 0, 10}, {0, 5, 100, 10}}, {5, 15}},
    };
    // Shared by all cases, so whatever one call leaves in it must not change the next result.
    std::vector<int> bands;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SDL_Rect> rects = c.rects;
        EXPECT_EQ(DrawContext::rowsSpanned(rects, bands, 100), c.expected);
    }
}

}  // namespace
