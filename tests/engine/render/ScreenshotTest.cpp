// The showcase scene rendered headless and compared with a committed reference picture, pixel by
// pixel within a small tolerance. After an intended change of the picture, regenerate it with
//     DUSKRUNNER_UPDATE_REFERENCE=1 build/<dir>/duskrunner-tests --gtest_filter='RenderScreenshot.*'
// and look at tests/data/render/showcase.png before committing it.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "engine/content/SceneManager.hpp"
#include "engine/render/Renderer.hpp"
#include "support/EngineTest.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kTolerance = 6;  // per colour channel, out of 255

// The showcase scene of assets/Scenes, loaded as the game loads any scene.
class RenderScreenshot : public testsupport::EngineTest {
protected:
    engine::Renderer& renderer = engine.addSystem<engine::Renderer>(engine, engine::RenderMode::Headless);
};

SDL_Surface* loadArgb(const fs::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return converted;
}

TEST_F(RenderScreenshot, ShowcaseMatchesTheReference) {
    ASSERT_TRUE(engine::SceneManager::of(engine).LoadScene("Showcase"));
    frames(90);
    const fs::path reference = fs::path(DUSKRUNNER_SOURCE_DIR) / "tests" / "data" / "render" / "showcase.png";
    if (std::getenv("DUSKRUNNER_UPDATE_REFERENCE")) {
        ASSERT_TRUE(renderer.saveScreenshot(reference));
        GTEST_SKIP() << "reference written to " << reference;
    }
    const fs::path actual = fs::path(::testing::TempDir()) / "showcase-actual.png";
    ASSERT_TRUE(renderer.saveScreenshot(actual));

    SDL_Surface* want = loadArgb(reference);
    ASSERT_NE(want, nullptr) << "no reference picture at " << reference
                             << "; make it with DUSKRUNNER_UPDATE_REFERENCE=1 (see the top of this file)";
    SDL_Surface* got = loadArgb(actual);
    ASSERT_NE(got, nullptr);
    ASSERT_EQ(got->w, want->w);
    ASSERT_EQ(got->h, want->h);
    int worst = 0, off = 0;
    for (int y = 0; y < got->h; ++y) {
        const auto* a = reinterpret_cast<const uint32_t*>(static_cast<const char*>(got->pixels) + y * got->pitch);
        const auto* b = reinterpret_cast<const uint32_t*>(static_cast<const char*>(want->pixels) + y * want->pitch);
        for (int x = 0; x < got->w; ++x) {
            int diff = 0;
            for (int shift : {0, 8, 16, 24})
                diff = std::max(diff, std::abs(static_cast<int>(a[x] >> shift & 0xff) - static_cast<int>(b[x] >> shift & 0xff)));
            worst = std::max(worst, diff);
            off += diff > kTolerance;
        }
    }
    SDL_FreeSurface(want);
    SDL_FreeSurface(got);
    EXPECT_EQ(off, 0) << off << " pixels differ by more than " << kTolerance << " (worst " << worst << "); this run's picture is "
                      << actual;
}

}  // namespace
