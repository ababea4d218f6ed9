// A small scene rendered headless and compared with a committed reference picture, pixel by
// pixel within a small tolerance. After an intended change of the picture, regenerate it with
//     DUSKRUNNER_UPDATE_REFERENCE=1 build/<dir>/duskrunner-tests --gtest_filter='RenderScreenshot.*'
// and look at tests/data/render/showcase.png before committing it.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "RenderFixture.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/ParticleEmitter.hpp"
#include "engine/render/RepeatingBackground.hpp"
#include "engine/render/TileLayerRenderer.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kTolerance = 6;  // per colour channel, out of 255

class RenderScreenshot : public rendertest::RenderFixture {
protected:
    void buildScene() {
        camera->backgroundColor = {0.145f, 0.227f, 0.42f, 1};
        background("Sky", {0, -5, 0}, 1, -10);
        background("Hills", {0, -3.5f, 0}, 0.5f, -5);

        auto* ground = object("ground").AddComponent<engine::TileLayerRenderer>();
        ground->sortingLayer.name = "Ground";
        const engine::SpriteRef top = engine::SpriteRef::load("Tiles/top"), fill = engine::SpriteRef::load("Tiles/fill"),
                                left = engine::SpriteRef::load("Tiles/topLeft"),
                                right = engine::SpriteRef::load("Tiles/topRight");
        for (int x = -10; x < 10; ++x) {
            ground->setCell(x, -4, top);
            ground->setCell(x, -5, fill);
        }
        for (int x = 3; x <= 6; ++x) ground->setCell(x, -1, x == 3 ? left : x == 6 ? right : top);

        placed("Hero/idle", {-3, -3, 0}, "Player");
        placed("Hero/run/2", {0.5f, -3, 0}, "Player").flipX = true;
        placed("Hero/run/0", {5, 0, 0}, "Player").material = engine::SpriteMaterial::WhiteFlash;
        for (int i = 0; i < 3; ++i) placed(i == 1 ? "Coin/spin/1" : "Coin", {-1.0f + i, -1.8f, 0}, "Items");

        auto* rope = object("rope").AddComponent<engine::LineRenderer>();
        rope->points = {{-8, 2.5f, 0}, {-5, 3.5f, 0}, {-2, 2.8f, 0}};
        rope->width = 0.08f;
        rope->color = {0.847f, 0.823f, 0.902f, 1};

        engine::SceneObject& sparks = object("sparks");
        sparks.SetActive(false);
        sparks.transform().setPosition({5, 0.3f, 0});
        auto* fx = sparks.AddComponent<engine::ParticleEmitter>();
        fx->sortingLayer.name = "Effects";
        fx->sprite = engine::SpriteRef::load("Spark");
        fx->burstCount = 24;
        fx->rate = 20;
        fx->lifetime = 0.8f;
        fx->speedMin = 1.5f;
        fx->speedMax = 3;
        fx->spread = 120;
        fx->gravity = 0.4f;
        fx->startSize = 0.2f;
        fx->endSize = 0.1f;
        fx->startColor = {0.957f, 0.816f, 0.247f, 1};
        fx->endColor = {0.941f, 0.541f, 0.235f, 0.2f};
        sparks.SetActive(true);
    }

    void background(const char* name, engine::Vec3 at, float parallax, int order) {
        engine::SceneObject& o = object(name);
        o.transform().setPosition(at);
        auto* b = o.AddComponent<engine::RepeatingBackground>();
        b->sprite = engine::SpriteRef::load(name);
        b->parallax = parallax;
        b->sortingLayer.name = "Background";
        b->orderInLayer = order;
    }

    engine::SpriteRenderer& placed(const char* name, engine::Vec3 at, const char* layer) {
        engine::SpriteRenderer& r = sprite(name, at);
        r.sortingLayer.name = layer;
        return r;
    }
};

SDL_Surface* loadArgb(const fs::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return converted;
}

TEST_F(RenderScreenshot, ShowcaseMatchesTheReference) {
    buildScene();
    frames(12);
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
