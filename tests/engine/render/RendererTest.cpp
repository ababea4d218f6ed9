// The renderer as a whole: cameras, overlays for the interface, screenshots, and the window that
// falls back to offscreen drawing when there is no display.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "RenderFixture.hpp"

namespace {

using rendertest::argb;
using rendertest::kBlack;
using Frame = std::vector<uint32_t>;

// Each test sets up a small scene, advances the engine and checks the picture that comes back, as
// a vector of ARGB pixels or as a saved PNG. The first group takes a ready renderer and camera
// from its fixture. The last group adds its own renderer, because SDL's video driver variable has
// to be set before SDL's video starts. A returned frame is a snapshot: after a change to the
// scene, a new one has to be drawn before comparing.
class RenderOutput : public rendertest::RenderFixture {};

TEST_F(RenderOutput, CamerasDrawInDepthOrderOverTheirBackgrounds) {
    camera->backgroundColor = {0, 0, 1, 1};
    EXPECT_EQ(at(draw(), {0, 0}), argb(0, 0, 255));
    // A second camera further up the depth order, transparent background, looking elsewhere.
    engine::SceneObject& other = object("overlay camera");
    other.transform().setPosition({100, 0, -10});
    auto* second = other.AddComponent<engine::Camera>();
    second->depth = 1;
    second->backgroundColor = engine::Color::clear();
    sprite("Block", {100, 0, 0}).color = {1, 0, 0, 1};
    const Frame frame = draw();
    // The block at x = 100 lies in the centre of the second camera's view, so red here shows that
    // this camera drew. The blue checked next has to survive its transparent background.
    EXPECT_EQ(pixel(frame, 640, 360), argb(255, 0, 0));
    EXPECT_EQ(pixel(frame, 100, 100), argb(0, 0, 255));
    camera->setEnabled(false);
    second->setEnabled(false);
    EXPECT_EQ(pixel(draw(), 640, 360), kBlack);  // no camera: a black frame
}

TEST_F(RenderOutput, OverlaysDrawLastInTheirOrder) {
    sprite("Block", {0, 0, 0}).color = {0, 1, 0, 1};
    auto fill = [](Uint8 r, Uint8 g, Uint8 b) {
        return [=](SDL_Renderer* sdl) {
            SDL_SetRenderDrawColor(sdl, r, g, b, 255);
            // The rectangle spans x 600 to 679 and y 340 to 379, so it covers the sampled pixel
            // (640, 360) and hides the green sprite there.
            const SDL_Rect rect{600, 340, 80, 40};
            SDL_RenderFillRect(sdl, &rect);
        };
    };
    // The overlay with the higher order is added first. Drawing in order of insertion would leave
    // blue on top, so red shows that the order number decides.
    const int red = renderer.addOverlay(fill(255, 0, 0), 1);
    renderer.addOverlay(fill(0, 0, 255), 0);
    EXPECT_EQ(pixel(draw(), 640, 360), argb(255, 0, 0));
    renderer.removeOverlay(red);
    EXPECT_EQ(pixel(draw(), 640, 360), argb(0, 0, 255));
}

TEST_F(RenderOutput, AFailingOverlayIsDroppedWithAnError) {
    engine::LogCapture log;
    renderer.addOverlay([](SDL_Renderer*) { throw std::runtime_error("widget broke"); });
    // One logged error over three frames means the overlay ran once, and that its exception does
    // not stop the frames after it.
    frames(3);
    EXPECT_EQ(log.count(engine::LogLevel::Error, "widget broke"), 1);
}

TEST_F(RenderOutput, SpriteTexturesAreSharedWithTheInterface) {
    const engine::SpriteRef coin = engine::SpriteRef::load("Coin");
    SDL_Texture* t = renderer.texture(coin);
    ASSERT_NE(t, nullptr);
    // Asking again gives the same texture, the flash material has a separate one, and an empty
    // handle gives null.
    EXPECT_EQ(renderer.texture(coin), t);
    EXPECT_NE(renderer.texture(coin, engine::SpriteMaterial::WhiteFlash), t);
    EXPECT_EQ(renderer.texture({}), nullptr);
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, 12);
    EXPECT_EQ(h, 12);
}

TEST_F(RenderOutput, ScreenshotIsAPngOfTheLastFrame) {
    sprite("Hero", {0, -1, 0});
    const Frame frame = draw();
    const auto file = std::filesystem::path(::testing::TempDir()) / "render-shot.png";
    ASSERT_TRUE(renderer.saveScreenshot(file));
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The PNG may load in another pixel layout, so it is converted to 32-bit ARGB, where whole
    // pixels can be compared as integers.
    SDL_Surface* argbSurface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(argbSurface, nullptr);
    ASSERT_EQ(argbSurface->w, engine::Renderer::kWidth);
    ASSERT_EQ(argbSurface->h, engine::Renderer::kHeight);
    int mismatches = 0;
    for (int y = 0; y < argbSurface->h; ++y) {
        // Rows are stepped by the pitch, which is in bytes, because SDL may pad a row beyond its
        // width times four.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const char*>(argbSurface->pixels) + y * argbSurface->pitch);
        for (int x = 0; x < argbSurface->w; ++x) mismatches += row[x] != pixel(frame, x, y);
    }
    SDL_FreeSurface(argbSurface);
    EXPECT_EQ(mismatches, 0);
    std::filesystem::remove(file);
}

TEST_F(RenderOutput, AScreenshotThatCannotBeWrittenSaysWhere) {
    engine::LogCapture log;
    EXPECT_FALSE(renderer.saveScreenshot("/nonexistent-folder/shot.png"));
    EXPECT_EQ(log.count(engine::LogLevel::Error, "cannot write the screenshot /nonexistent-folder/shot.png"), 1);
}

TEST_F(RenderOutput, DrawingOnDemandShowsTheCurrentState) {
    renderer.setDrawEveryFrame(false);
    frames(5);
    EXPECT_EQ(renderer.framesDrawn(), 0);
    engine::SpriteRenderer& block = sprite("Block", {0, 0, 0});
    block.color = {1, 0, 0, 1};
    frames(1);
    // In this mode advancing a frame draws nothing. Reading the frame does the drawing, so the new
    // block is visible and the count goes from 0 to 1.
    EXPECT_EQ(at(renderer.readFrame(), {0, 0}), argb(255, 0, 0));
    EXPECT_EQ(renderer.framesDrawn(), 1);
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before setenv, which may invalidate the pointer from getenv. The
        // name is kept as a bare pointer and has to outlive this object, as a literal does.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_.empty()) unsetenv(name_);
        else setenv(name_, old_.c_str(), 1);
    }

private:
    const char* name_;
    std::string old_;
};

class RenderWindow : public testsupport::EngineTest {};

TEST_F(RenderWindow, NoDisplayFallsBackToOffscreenDrawing) {
    ScopedEnv driver("SDL_VIDEODRIVER", "no-such-display");
    engine::LogCapture log;
    auto& r = engine.addSystem<engine::Renderer>(engine, engine::RenderMode::Windowed);
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(r.headless());
    // Without a window there is nothing to switch, so the call reports false.
    EXPECT_FALSE(r.toggleFullscreen());
    EXPECT_EQ(log.count(engine::LogLevel::Error, "no display ("), 1);
    object("camera").AddComponent<engine::Camera>()->backgroundColor = {0, 1, 0, 1};
    frames(1);
    EXPECT_EQ(r.readFrame().at(0), argb(0, 255, 0));
}

TEST_F(RenderWindow, DrawsThroughAWindowWhenThereIsOne) {
    // SDL's dummy video driver gives a window without a display.
    ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    auto& r = engine.addSystem<engine::Renderer>(engine, engine::RenderMode::Windowed);
    ASSERT_TRUE(r.ok());
    ASSERT_FALSE(r.headless());
    ASSERT_NE(r.window(), nullptr);
    object("camera").AddComponent<engine::Camera>()->backgroundColor = {1, 0, 1, 1};
    frames(1);
    const Frame frame = r.readFrame();
    ASSERT_EQ(frame.size(), static_cast<size_t>(engine::Renderer::kWidth * engine::Renderer::kHeight));
    // Only the background is drawn, so any index would do; this one is well inside the picture.
    EXPECT_EQ(frame[12345], argb(255, 0, 255));
    EXPECT_TRUE(r.toggleFullscreen());
    // The second call returns true as well, so the result tells that the switch worked, not which
    // state it led to.
    EXPECT_TRUE(r.toggleFullscreen());
}

}  // namespace
