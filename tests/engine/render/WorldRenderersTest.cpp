// The other world drawables: tile layers, repeating backgrounds and lines.
#include <gtest/gtest.h>

#include "RenderFixture.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/RepeatingBackground.hpp"
#include "engine/render/TileLayerRenderer.hpp"

namespace {

using rendertest::argb;
using rendertest::kBlack;
using Frame = std::vector<uint32_t>;

class RenderTileLayer : public rendertest::RenderFixture {
protected:
    RenderTileLayer() : layer(*object("tiles").AddComponent<engine::TileLayerRenderer>()) {}
    engine::TileLayerRenderer& layer;
    engine::SpriteRef block = engine::SpriteRef::load("Block");
};

TEST_F(RenderTileLayer, CellsCoverTheirGridRectangles) {
    layer.transform().setPosition({-3, 1, 0});
    layer.origin = {0.5f, 0};
    layer.cellSize = {0.5f, 2};
    layer.color = {0, 1, 0, 1};
    // Cells on both sides of chunk borders, negative ones included.
    for (auto [x, y] : {std::pair{0, 0}, {-1, -1}, {16, 0}, {-17, 2}}) layer.setCell(x, y, block);
    const Frame frame = draw();
    auto cellCentre = [&](int x, int y) { return engine::Vec2{-3 + 0.5f + (x + 0.5f) * 0.5f, 1 + (y + 0.5f) * 2}; };
    EXPECT_EQ(at(frame, cellCentre(0, 0)), argb(0, 255, 0));
    EXPECT_EQ(at(frame, cellCentre(-1, -1)), argb(0, 255, 0));
    EXPECT_EQ(at(frame, cellCentre(16, 0)), argb(0, 255, 0));
    EXPECT_EQ(at(frame, cellCentre(1, 0)), kBlack);
    EXPECT_EQ(at(frame, cellCentre(0, -1)), kBlack);
    EXPECT_EQ(at(frame, {-2.49f + 0.01f, 1.01f}), argb(0, 255, 0));   // just inside the cell's corner
    EXPECT_EQ(at(frame, {-2.51f, 1.01f}), kBlack);                     // just outside it
}

TEST_F(RenderTileLayer, AnEditShowsInTheNextFrame) {
    layer.setCell(0, 0, block);
    layer.setCell(1, 0, block);
    EXPECT_EQ(at(draw(), {1.5f, 0.5f}), argb(255, 255, 255));
    layer.setCell(1, 0, {});
    layer.setCell(2, 0, engine::SpriteRef::load("Coin"));
    const Frame frame = draw();
    EXPECT_EQ(at(frame, {0.5f, 0.5f}), argb(255, 255, 255));
    EXPECT_EQ(at(frame, {1.5f, 0.5f}), kBlack);
    EXPECT_EQ(at(frame, {2.5f, 0.5f}), argb(0xf4, 0xd0, 0x3f));  // the coin's gold, stretched over the cell
    EXPECT_FALSE(layer.cell(1, 0));
    EXPECT_EQ(layer.cell(2, 0).name(), "Coin/spin/0");
}

TEST_F(RenderTileLayer, ColourTintsTheWholeLayer) {
    layer.setCell(0, 0, block);
    layer.color = {1, 1, 1, 0.5f};
    EXPECT_EQ(at(draw(), {0.5f, 0.5f}), argb(128, 128, 128));
    layer.clear();
    EXPECT_EQ(at(draw(), {0.5f, 0.5f}), kBlack);
}

// A floor across the view hides the sky behind it only in the rows it fills opaque: not through a
// hole or a cell's clear pixels, and not at a translucent tint.
TEST_F(RenderTileLayer, AFloorHidesOnlyTheRowsItFillsOpaque) {
    auto& sky = *object("sky").AddComponent<engine::RepeatingBackground>();
    sky.sprite = engine::SpriteRef::load("Sky");
    sky.repeatY = true;
    sky.orderInLayer = -1;
    for (int x = -10; x < 10; ++x)
        for (int y = -5; y < -2; ++y) layer.setCell(x, y, block);
    layer.setCell(2, -4, {});
    layer.setCell(-3, -3, engine::SpriteRef::load("Coin"));
    layer.setEnabled(false);
    const Frame skyOnly = draw();
    layer.setEnabled(true);
    const engine::Vec2 hole{2.5f, -3.5f}, coinCorner{-2.98f, -2.02f}, floor{0.5f, -4.5f};
    for (const float alpha : {1.0f, 0.5f}) {
        SCOPED_TRACE(alpha);
        layer.color.a = alpha;
        // A wrongly left-out row would keep what the frame before showed there: white cells.
        layer.setCell(2, -4, block);
        layer.setCell(-3, -3, block);
        draw();
        layer.setCell(2, -4, {});
        layer.setCell(-3, -3, engine::SpriteRef::load("Coin"));
        const Frame frame = draw();
        EXPECT_EQ(at(frame, hole), at(skyOnly, hole));
        EXPECT_EQ(at(frame, coinCorner), at(skyOnly, coinCorner));
        EXPECT_EQ(at(frame, floor) == argb(255, 255, 255), alpha == 1.0f);
    }
}

class RenderBackground : public rendertest::RenderFixture {
protected:
    RenderBackground() : layer(*object("hills").AddComponent<engine::RepeatingBackground>()) {
        layer.sprite = engine::SpriteRef::load("Hills");
    }
    // A row through both ridges of hills standing at y = -4 (screen rows 504 to 647).
    std::vector<uint32_t> row(const Frame& frame) const {
        return {frame.begin() + 620 * engine::Renderer::kWidth, frame.begin() + 621 * engine::Renderer::kWidth};
    }
    engine::RepeatingBackground& layer;
};

constexpr int kHillsWidth = 128 * 3;  // pixels of one copy on screen

TEST_F(RenderBackground, RepeatsAcrossTheView) {
    layer.transform().setPosition({-1, -4, 0});
    const std::vector<uint32_t> r = row(draw());
    for (int x = 0; x + kHillsWidth < engine::Renderer::kWidth; ++x) ASSERT_EQ(r[x], r[x + kHillsWidth]) << x;
    EXPECT_NE(std::count(r.begin(), r.end(), kBlack), static_cast<long>(r.size()));
}

TEST_F(RenderBackground, OffsetShiftsByTextureWidths) {
    layer.transform().setPosition({0, -4, 0});
    const std::vector<uint32_t> plain = row(draw());
    layer.offset = {0.25f, 0};
    const std::vector<uint32_t> shifted = row(draw());
    for (int x = 0; x + kHillsWidth / 4 < engine::Renderer::kWidth; ++x)
        ASSERT_EQ(shifted[x], plain[x + kHillsWidth / 4]) << x;
}

TEST_F(RenderBackground, ParallaxFollowsTheCamera) {
    layer.transform().setPosition({0, -4, 0});
    layer.parallax = 0.5f;
    const std::vector<uint32_t> before = row(draw());
    // The camera moves 8/3 units (192 pixels); the layer follows half of that, so it slides 96.
    camera->transform().setPosition({8.0f / 3, 0, -10});
    const std::vector<uint32_t> after = row(draw());
    for (int x = 0; x + 96 < engine::Renderer::kWidth; ++x) ASSERT_EQ(after[x], before[x + 96]) << x;
    layer.parallax = 1;
    const std::vector<uint32_t> carried = row(draw());
    camera->transform().setPosition({-5, 0, -10});
    EXPECT_EQ(row(draw()), carried);
}

TEST_F(RenderBackground, RepeatYFillsTheView) {
    layer.sprite = engine::SpriteRef::load("Sky");
    layer.repeatY = true;
    const Frame frame = draw();
    EXPECT_EQ(std::count(frame.begin(), frame.end(), kBlack), 0);
}

// A layer in front leaves out nothing of the one behind that could show: only its rows opaque all
// along, and only at an opaque tint, hide the sky behind.
TEST_F(RenderBackground, ALayerInFrontHidesOnlyWhatItPaintsOver) {
    layer.transform().setPosition({-1, -4, 0});
    layer.orderInLayer = 1;
    const Frame hills = draw();
    auto& sky = *object("sky").AddComponent<engine::RepeatingBackground>();
    sky.sprite = engine::SpriteRef::load("Sky");
    sky.repeatY = true;
    // The hills' lowest rows (screen rows 591 to 647) are opaque all along.
    auto band = [](const Frame& f) {
        return Frame(f.begin() + 595 * engine::Renderer::kWidth, f.begin() + 645 * engine::Renderer::kWidth);
    };
    for (const float alpha : {1.0f, 0.5f}) {
        SCOPED_TRACE(alpha);
        layer.color.a = alpha;
        const Frame both = draw();
        EXPECT_EQ(std::count(both.begin(), both.end(), kBlack), 0) << "no sky left out where it shows";
        EXPECT_EQ(band(both) == band(hills), alpha == 1.0f);
    }
}

class RenderLine : public rendertest::RenderFixture {};

TEST_F(RenderLine, BandOfItsWidthWithSquareEnds) {
    auto* line = object("line").AddComponent<engine::LineRenderer>();
    line->points = {{-2, 0, 0}, {2, 0, 0}, {2, 2, 0}};
    line->width = 0.5f;
    line->color = {1, 0, 0, 1};
    const Frame frame = draw();
    const uint32_t red = argb(255, 0, 0);
    EXPECT_EQ(at(frame, {0, 0}), red);
    EXPECT_EQ(at(frame, {0, 0.2f}), red);
    EXPECT_EQ(at(frame, {0, 0.3f}), kBlack);
    EXPECT_EQ(at(frame, {-2.2f, 0}), red);  // the square end reaches half the width past the point
    EXPECT_EQ(at(frame, {-2.3f, 0}), kBlack);
    EXPECT_EQ(at(frame, {2.2f, 1}), red);   // second segment
    EXPECT_EQ(at(frame, {2.2f, 0.2f}), red);  // the corner is closed
}

TEST_F(RenderLine, LocalPointsFollowTheObject) {
    auto* line = object("line").AddComponent<engine::LineRenderer>();
    line->points = {{0, 0, 0}, {1, 0, 0}};
    line->useWorldSpace = false;
    line->transform().setPosition({-3, 2, 0});
    const Frame frame = draw();
    EXPECT_EQ(at(frame, {-2.5f, 2}), argb(255, 255, 255));
    EXPECT_EQ(at(frame, {0.5f, 0}), kBlack);
}

}  // namespace
