// What the desktop advert overlay and banner strips put on screen.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/services/DesktopAdProvider.hpp"
#include "engine/services/Services.hpp"
#include "engine/render/RenderFixture.hpp"

namespace engine {
namespace {

// Reads rendered frames back and compares single pixels, first with a loaded banner over the game
// and then with a rewarded advert's overlay on top. Both adverts need frames between load() and
// show(), because loading takes engine time. The pixel helper treats a frame as rows of
// Renderer::kWidth values, counted from the first row.
class AdOverlayDrawTest : public rendertest::RenderFixture {
protected:
    uint32_t pixel(const std::vector<uint32_t>& frame, int x, int y) { return frame[static_cast<size_t>(y) * Renderer::kWidth + x]; }
};

TEST_F(AdOverlayDrawTest, TheHouseAdvertCoversTheGameAndAStripSitsAtTheBottom) {
    ServicesConfig config = ServicesConfig::defaults(true);
    // With auto close off, the overlay is still up when its picture is read.
    config.autoClose = ServicesConfig::Auto::Off;
    auto owned = std::make_unique<DesktopAdProvider>(engine, config);
    DesktopAdProvider& ads = *owned;
    Services::of(engine).install(std::move(owned));
    auto banner = ads.create(AdvertKind::SmartBanner, "unit", AdPosition::Bottom, {});
    auto video = ads.create(AdvertKind::Rewarded, "unit", AdPosition::Center, {});
    banner->load();
    video->load();
    frames(100);
    engine.frame(1.0f / 60);
    std::vector<uint32_t> game = renderer.readFrame();
    ASSERT_FALSE(game.empty());
    EXPECT_EQ(pixel(game, 640, 200), rendertest::kBlack) << "the game's picture";
    EXPECT_NE(pixel(game, 640, 700), rendertest::kBlack) << "the banner strip";

    video->show();
    frames(30);
    std::vector<uint32_t> overlay = renderer.readFrame();
    if (const char* keep = std::getenv("DUSK_KEEP_AD_SHOT")) renderer.saveScreenshot(keep);
    EXPECT_NE(pixel(overlay, 20, 300), rendertest::kBlack) << "the overlay covers the whole screen";
    int artPixels = 0;
    // Samples 75 points of one row, x = 340 to 932. The pixel at x = 20 serves as the backdrop
    // colour, and more than 20 samples must differ from it.
    for (int x = 340; x < 940; x += 8)
        if (pixel(overlay, x, 300) != pixel(overlay, 20, 300)) ++artPixels;
    EXPECT_GT(artPixels, 20) << "the house art is drawn";
}

}  // namespace
}  // namespace engine
