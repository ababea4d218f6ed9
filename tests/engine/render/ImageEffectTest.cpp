// After-render passes on a camera: the shake pass displaces the picture band by band, a pass
// name nobody registered copies it unchanged, and effects chain in component order.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "RenderFixture.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/render/ImageEffect.hpp"
#include "engine/render/PassMaterial.hpp"
#include "engine/render/RenderImage.hpp"
#include "engine/render/ShakePass.hpp"
#include "engine/render/TileLayerRenderer.hpp"

namespace rendertest {

// Blits the picture through a material the test sets up; with `skip`, writes nothing.
class TestEffect : public engine::Component, public engine::ImageEffect {
public:
    engine::PassMaterial material{"none"};
    bool skip = false;
    bool fail = false;
    int calls = 0;
    void renderImage(engine::RenderImage& image) override {
        // Counted before the throw, so a failing call is included in the count.
        ++calls;
        if (fail) throw std::runtime_error("pass exploded");
        if (!skip) image.blit(material);
    }
};
DUSK_COMPONENT(TestEffect);

}  // namespace rendertest

namespace {

using rendertest::TestEffect;
using Frame = std::vector<uint32_t>;
constexpr int W = engine::Renderer::kWidth, H = engine::Renderer::kHeight;

class RenderImageEffects : public rendertest::RenderFixture {
protected:
    // A busy picture, so any displacement shows: a tiled wall, a hero and a coin.
    RenderImageEffects() {
        auto* wall = object("wall").AddComponent<engine::TileLayerRenderer>();
        const engine::SpriteRef top = engine::SpriteRef::load("Tiles/top"), fill = engine::SpriteRef::load("Tiles/fill");
        // The sum is a multiple of 5 exactly where x and y differ by a multiple of 5, so the top
        // tiles form diagonals, and a shift along either axis changes the picture.
        for (int x = -10; x < 10; ++x)
            for (int y = -6; y < 6; ++y) wall->setCell(x, y, (x * 7 + y * 3) % 5 == 0 ? top : fill);
        sprite("Hero/run/2", {-1, -2, 0});
        sprite("Coin", {3, 1, 0});
    }
    // Each call adds one more effect to the camera's object, so calling it twice builds a chain.
    // The reference lets a test adjust the effect before the next draw.
    TestEffect& effect(const char* pass) {
        auto* e = camera->sceneObject().AddComponent<TestEffect>();
        e->material = engine::PassMaterial(pass);
        return *e;
    }
};

TEST_F(RenderImageEffects, AMissingPassCopiesThePictureUnchanged) {
    // The reference frame is drawn before the effect is attached; nothing in the scene moves, so
    // later frames can be compared with it pixel for pixel.
    const Frame plain = draw();
    TestEffect& e = effect("No/Such/Pass");
    EXPECT_EQ(e.material.pass(), nullptr);
    EXPECT_EQ(draw(), plain);
    EXPECT_EQ(e.calls, 1);
}

TEST_F(RenderImageEffects, AnEffectThatWritesNothingPassesThePictureOn) {
    const Frame plain = draw();
    effect(engine::ShakePass::kName).skip = true;
    EXPECT_EQ(draw(), plain);
}

TEST_F(RenderImageEffects, AFailingEffectIsSwitchedOffAndThePictureStillShows) {
    const Frame plain = draw();
    engine::LogCapture log;
    TestEffect& e = effect(engine::ShakePass::kName);
    e.fail = true;
    // The exception must not leave the frame: it is logged, the effect is disabled and the picture
    // comes out as if there were no effect.
    EXPECT_EQ(draw(), plain);
    EXPECT_FALSE(e.enabled());
    EXPECT_EQ(log.count(engine::LogLevel::Error, "pass exploded"), 1);
    EXPECT_EQ(draw(), plain);
    // Still one after two draws, which shows that the disabled effect was not called again.
    EXPECT_EQ(e.calls, 1);
}

struct ShakeCase {
    const char* name;
    float time, speed, size;
};

class RenderShake : public RenderImageEffects, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(RenderShake, DisplacesEachBandWithClampedEdges) {
    const Frame plain = draw();
    const ShakeCase& c = GetParam();
    TestEffect& e = effect(engine::ShakePass::kName);
    ASSERT_NE(e.material.pass(), nullptr);
    e.material.setFloat("_TimeX", c.time);
    e.material.setFloat("_Value", c.speed);
    // The strength is a fraction of the picture: size 1.5 gives 0.012 of the width. Size 200 gives
    // 1.6, more than the whole width, which puts the edge clamping under strain.
    e.material.setFloat("_Value2", c.size * 0.008f);
    e.material.setFloat("_Value3", c.size * 0.008f);
    e.material.setVector("_ScreenResolution", {W, H, 0, 0});
    const Frame shaken = draw();

    const int dy = engine::ShakePass::verticalShift(e.material, H);
    // Counts the vertical shift and every band that moved sideways. Without the check on it below,
    // a pass that displaced nothing would satisfy the pixel comparison.
    int moved = dy != 0;
    for (int band = 0; band < engine::ShakePass::kBands; ++band) {
        const int dx = engine::ShakePass::bandShift(e.material, band, W);
        EXPECT_LE(std::abs(dx), static_cast<int>(c.size * 0.008f * W) + 1);
        moved += dx != 0;
        int mismatches = 0;
        // Multiplying before dividing makes each band end where the next begins and the last one
        // end at H, even if H is not a multiple of the band count.
        for (int y = band * H / engine::ShakePass::kBands; y < (band + 1) * H / engine::ShakePass::kBands; ++y)
            for (int x = 0; x < W; ++x)
                mismatches += shaken[y * W + x] != plain[std::clamp(y - dy, 0, H - 1) * W + std::clamp(x - dx, 0, W - 1)];
        EXPECT_EQ(mismatches, 0) << "band " << band;
    }
    EXPECT_GT(moved, engine::ShakePass::kBands / 2);
    EXPECT_NE(shaken, plain);
}

INSTANTIATE_TEST_SUITE_P(Table, RenderShake,
                         ::testing::Values(ShakeCase{"HitShake", 0.37f, 60, 1.5f}, ShakeCase{"DefaultShake", 1.9f, 15, 2},
                                           ShakeCase{"Huge", 0.5f, 15, 200}),
                         [](const auto& info) { return std::string(info.param.name); });

// Computes one band's sideways shift from the material alone, with no engine or drawing.
int shift(float time, float speed, float size, int band) {
    engine::PassMaterial m(engine::ShakePass::kName);
    m.setFloat("_TimeX", time);
    m.setFloat("_Value", speed);
    m.setFloat("_Value2", size * 0.008f);
    return engine::ShakePass::bandShift(m, band, W);
}

// Sums magnitudes so that bands swaying left and right don't cancel out.
int totalShift(float size) {
    int total = 0;
    for (int band = 0; band < engine::ShakePass::kBands; ++band) total += std::abs(shift(0.3f, 15, size, band));
    return total;
}

TEST(RenderShakePassShift, GrowsWithSizeAndSwaysAtItsSpeed) {
    EXPECT_EQ(totalShift(0), 0);
    EXPECT_GT(totalShift(1), 0);
    EXPECT_GT(totalShift(2), totalShift(1));
    // The sway's phase is time x speed: twice the speed gets there in half the time.
    EXPECT_EQ(shift(0.3f, 15, 2, 4), shift(0.15f, 30, 2, 4));
    // At equal time the phases are 0.3 x 15 = 4.5 and 0.3 x 30 = 9, so the shifts differ; the next
    // line shows that neighbouring bands differ even at the same phase.
    EXPECT_NE(shift(0.3f, 15, 2, 4), shift(0.3f, 30, 2, 4));
    EXPECT_NE(shift(0.3f, 15, 2, 4), shift(0.3f, 15, 2, 5));
}

TEST_F(RenderImageEffects, EffectsChainInComponentOrder) {
    // Two shakes stack: the second displaces what the first made.
    TestEffect& first = effect(engine::ShakePass::kName);
    first.material.setFloat("_TimeX", 0.2f);
    first.material.setFloat("_Value", 10);
    first.material.setFloat("_Value2", 0.01f);
    const Frame once = draw();
    TestEffect& second = effect(engine::ShakePass::kName);
    // Both effects now use the same settings, so the shift computed from the first material also
    // describes the second pass.
    second.material = first.material;
    const Frame twice = draw();
    EXPECT_NE(twice, once);
    const int dx = engine::ShakePass::bandShift(first.material, 0, W);
    // With a shift of zero the comparison below could not tell one pass from two.
    ASSERT_NE(dx, 0);
    // Row 10 must lie inside band 0, so the bands have to be taller than 10 rows. Reading the same
    // row on both sides also requires that there is no vertical shift.
    for (int x = 0; x < W; ++x) EXPECT_EQ(twice[10 * W + x], once[10 * W + std::clamp(x - dx, 0, W - 1)]) << x;
    second.setEnabled(false);
    EXPECT_EQ(draw(), once);
}

}  // namespace
