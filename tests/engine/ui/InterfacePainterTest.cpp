/*
 * Draws widgets through the InterfacePainter into an in-memory surface and judges the result by
 * its pixels. Tests set up images, buttons or text, call paint, then sample single points with
 * pixel or measure the drawn area with lit. Widgets are placed with y counting up from the bottom,
 * while pixels are read with y counting down from the top, so the expected rows are flipped. One
 * test goes through the engine's own Renderer instead and checks that the overlay reaches its
 * frame.
 */
#include "engine/ui/InterfacePainter.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/TextureCache.hpp"
#include "engine/ui/InterfaceOverlay.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/WidgetGroup.hpp"
#include "support/TempAssetRoot.hpp"

namespace uitest {
namespace {

// Draws the interface into a software surface and reads its pixels back.
class Painting : public UiFixture {
protected:
    Painting() : Painting({1280, 720}) {}
    // The fixed 32-bit ARGB format is what lets pixel read the surface as uint32_t values. The
    // software renderer draws straight into this surface, so no copy back is needed.
    explicit Painting(Vec2 size) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y), 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        textures = std::make_unique<TextureCache>(sdl);
    }
    // Order matters: textures belong to the renderer, and the renderer draws into the surface.
    // Without the explicit resets the two unique_ptrs would be destroyed after this body, when the
    // renderer is already gone.
    ~Painting() override {
        painter.reset();
        textures.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    // Clearing to black wipes the previous paint, so a test may change a widget and paint again,
    // and lit can take any other colour as drawn. A sprite without a frame gets a null texture.
    void paint() {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        painter->draw(engine, sdl, [this](const SpriteRef& s) { return s.frame() ? textures->get(*s.frame()) : nullptr; });
    }
    // 0xRRGGBB at a screen pixel.
    uint32_t pixel(int x, int y) const {
        // The pitch is in bytes and the pointer steps in 4-byte pixels, hence the division: a
        // pitch of 5120 moves 1280 pixels per row. Coordinates are not range-checked and must lie
        // on the surface. The mask drops alpha.
        auto* row = static_cast<const uint32_t*>(surface->pixels) + y * surface->pitch / 4;
        return row[x] & 0xffffffu;
    }
    // Bounding box of the pixels that are not black, in the rectangle given.
    SDL_Rect lit(SDL_Rect within) const {
        // The minimums start high and the maximums at -1, so the first lit pixel sets all four,
        // and x1 still at -1 means nothing was found.
        int x0 = INT32_MAX, y0 = INT32_MAX, x1 = -1, y1 = -1;
        for (int y = within.y; y < within.y + within.h; ++y)
            for (int x = within.x; x < within.x + within.w; ++x)
                if (pixel(x, y)) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
        // Both ends are inclusive, hence the + 1: columns 150 to 449 give a width of 300. With
        // nothing lit the box is all zeros, which callers test through its width.
        return x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }
    // Places the image by its lower left corner. On the 720 high screen a bottom of 100 and a
    // height of 100 cover rows 520 to 620.
    Image& image(const char* name, Vec2 bottomLeft, Vec2 size, const char* colour = "#ff0000") {
        auto* img = widget(*root, name, {0, 0}, {0, 0}, {0, 0}, bottomLeft, size).AddComponent<Image>();
        Color::parse(colour, img->color);
        return *img;
    }

    // Raw SDL handles owned by the fixture and released in its destructor.
    SDL_Surface* surface;
    SDL_Renderer* sdl;
    std::unique_ptr<TextureCache> textures;
    // One painter serves all paints of a test, so whatever it keeps between frames stays in play.
    std::unique_ptr<InterfacePainter> painter = std::make_unique<InterfacePainter>();
};

TEST_F(Painting, ImagesFillTheirRectanglesInTheirColourTimesGroupAlpha) {
    image("Red", {100, 100}, {200, 100});                       // screen x 100..300, y 520..620
    Image& faded = image("Faded", {400, 100}, {100, 100}, "#ffffff");
    // White at alpha 0.5 over black gives 255 * 0.5, about 128; the tolerance of 2 leaves room for
    // rounding.
    faded.sceneObject().AddComponent<WidgetGroup>()->alpha = 0.5f;
    image("Gone", {600, 100}, {100, 100}).sceneObject().AddComponent<WidgetGroup>()->alpha = 0;
    paint();
    // The samples sit a pixel or two on either side of the edges, so a small shift or a wrong size
    // shows up.
    EXPECT_EQ(pixel(101, 521), 0xff0000u);
    EXPECT_EQ(pixel(298, 618), 0xff0000u);
    EXPECT_EQ(pixel(99, 560), 0u);
    EXPECT_EQ(pixel(200, 622), 0u);
    uint32_t grey = pixel(450, 570);
    EXPECT_NEAR(static_cast<int>(grey & 0xff), 128, 2);
    EXPECT_EQ(pixel(650, 570), 0u);
}

TEST_F(Painting, FillsShowPartOfTheImage) {
    // A quarter of 200 is 50 pixels, so x 100..150 is filled: 120 is red and 200 stays black.
    Image& bar = image("Bar", {100, 100}, {200, 100});  // screen x 100..300
    bar.fillMethod = FillMethod::Horizontal;
    bar.fillAmount = 0.25f;
    // Covers x 400..600 and keeps its right quarter, 550..600, so 580 is red and 480 black.
    Image& back = image("Back", {400, 100}, {200, 100});
    back.fillMethod = FillMethod::Horizontal;
    back.fillOrigin = FillOrigin::Right;
    back.fillAmount = 0.25f;
    Image& dial = image("Dial", {700, 100}, {200, 200});  // screen x 700..900, y 420..620, centre (800, 520)
    dial.fillMethod = FillMethod::Radial;
    dial.fillOrigin = FillOrigin::Top;
    // A quarter turn from the top covers just the upper right quadrant around the centre, so one
    // sample in each of three quadrants shows both the start and the direction.
    dial.fillAmount = 0.25f;
    paint();
    EXPECT_EQ(pixel(120, 570), 0xff0000u);
    EXPECT_EQ(pixel(200, 570), 0u);
    EXPECT_EQ(pixel(580, 570), 0xff0000u);
    EXPECT_EQ(pixel(480, 570), 0u);
    EXPECT_EQ(pixel(850, 470), 0xff0000u);  // upper right: swept
    EXPECT_EQ(pixel(750, 470), 0u);         // upper left
    EXPECT_EQ(pixel(850, 570), 0u);         // lower right
}

TEST_F(Painting, ButtonsTintTheirImageByState) {
    Button& b = button(*root, "B", {200, 200});
    b.sceneObject().GetComponent<Image>()->color = Color::white();
    b.interactable = false;
    paint();
    uint32_t disabled = pixel(200, 520);
    EXPECT_NEAR(static_cast<int>(disabled & 0xff), 100, 3);  // 0.78 grey at half alpha over black
    b.interactable = true;
    // A frame runs between the input and the paint so that the button can take up its new state.
    // Pressed is the same 0.78 grey at full alpha: 255 * 0.78 is about 199.
    down(1, {200, 520});
    frames(1);
    paint();
    EXPECT_NEAR(static_cast<int>(pixel(200, 520) & 0xff), 199, 2);  // pressed
    up(1, {200, 520});
    frames(1);
    paint();
    EXPECT_EQ(pixel(200, 520), 0xffffffu);
}

TEST_F(Painting, SpritesAreStretchedOverTheImageAndCroppedByItsFill) {
    testsupport::TempAssetRoot assets;
    assets.write("Sprites/palette.json", R"({"colors": {}})");
    // Two rows of "rb" make a 2x2 sprite with a red left and a blue right column. Stretched to 200
    // pixels, each column is 100 wide, so x 150 is red and x 250 blue.
    assets.write("Sprites/UiSwatch.json", R"({"palette": {"r": "#ff0000", "b": "#0000ff"}, "sequences": {"main": [["rb", "rb"]]}})");
    std::string error;
    Image& swatch = image("Swatch", {100, 100}, {200, 100}, "#ffffff");
    swatch.sprite = SpriteRef::find("UiSwatch", error);
    // Stops here with the loader's message, since the colour checks below mean nothing without a
    // sprite.
    ASSERT_TRUE(swatch.sprite) << error;
    Image& half = image("Half", {400, 100}, {200, 100}, "#ffffff");
    half.sprite = swatch.sprite;
    half.fillMethod = FillMethod::Horizontal;
    half.fillOrigin = FillOrigin::Right;
    // The right half of x 400..600 remains, so 450 is black.
    half.fillAmount = 0.5f;
    paint();
    EXPECT_EQ(pixel(150, 570), 0xff0000u);
    EXPECT_EQ(pixel(250, 570), 0x0000ffu);
    EXPECT_EQ(pixel(450, 570), 0u);
    EXPECT_EQ(pixel(550, 570), 0x0000ffu);  // the right half of the sprite, where it was
}

TEST_F(Painting, ASlicedImageKeepsItsFrameEvenAtAnySize) {
    testsupport::TempAssetRoot assets;
    assets.write("Sprites/palette.json", R"({"colors": {}})");
    // Corners red, edges green, the middle blue.
    assets.write("Sprites/UiFrame.json", R"({"palette": {"r": "#ff0000", "g": "#00ff00", "b": "#0000ff"},
                                             "sequences": {"main": [["rgr", "gbg", "rgr"]]}})");
    std::string error;
    const SpriteRef frame = SpriteRef::find("UiFrame", error);
    ASSERT_TRUE(frame) << error;
    Image& panel = image("Panel", {100, 100}, {300, 120}, "#ffffff");  // screen x 100..400, y 500..620
    panel.sprite = frame;
    // One art pixel of border drawn at 6 screen pixels gives 6x6 corners. The middle then spans x
    // 106..394 and y 506..614, which is why (107, 507) and (392, 612) are blue.
    panel.sliceBorder = 1;
    panel.slicePixelSize = 6;
    // Half of 8 pixels is 4, so the upper left corner fills x 600..604, y 612..616 and the lower
    // right one the opposite quarter; both samples are red.
    Image& small = image("Small", {600, 100}, {8, 8}, "#ffffff");  // screen x 600..608, y 612..620
    small.sprite = frame;
    small.sliceBorder = 1;
    // With no border set, the three columns are 100 wide and the three rows 40 high, so (890, 530)
    // still falls in the red corner.
    Image& stretched = image("Stretched", {800, 100}, {300, 120}, "#ffffff");
    stretched.sprite = frame;
    paint();
    // Each border art pixel is 6 screen pixels, at every corner and along every edge.
    EXPECT_EQ(pixel(102, 502), 0xff0000u);
    EXPECT_EQ(pixel(397, 617), 0xff0000u);
    EXPECT_EQ(pixel(110, 502), 0x00ff00u) << "the top edge starts after 6 pixels";
    EXPECT_EQ(pixel(390, 617), 0x00ff00u);
    EXPECT_EQ(pixel(102, 560), 0x00ff00u);
    EXPECT_EQ(pixel(397, 560), 0x00ff00u);
    EXPECT_EQ(pixel(107, 507), 0x0000ffu) << "the middle fills the rest";
    EXPECT_EQ(pixel(392, 612), 0x0000ffu);
    // Smaller than its frame: the border shrinks to half of it.
    EXPECT_EQ(pixel(601, 613), 0xff0000u);
    EXPECT_EQ(pixel(606, 618), 0xff0000u);
    // Unsliced, the same sprite stretches: a corner a third of the width.
    EXPECT_EQ(pixel(890, 530), 0xff0000u);
}

struct Alignment {
    TextAlignment alignment;
    Vec2 place;  // 0, 0.5 or 1 of the free room left of and above the text
};

class TextAlignments : public Painting, public ::testing::WithParamInterface<Alignment> {};

TEST_P(TextAlignments, TextSitsInItsRectangleAsAligned) {
    // Screen rectangle x 200..800, y 120..420.
    auto* text = widget(*root, "Label", {0, 0}, {0, 0}, {0, 0}, {200, 300}, {600, 300}).AddComponent<Text>();
    text->text = "Duskrunner";
    text->fontSize = 40;
    text->alignment = GetParam().alignment;
    paint();
    SDL_Rect box = lit({0, 0, 1280, 720});
    // Must stop the test when no text was drawn, since the ratios below would then be measured
    // from an empty box.
    ASSERT_GT(box.w, 100);
    EXPECT_GT(box.h, 20);
    // The free room around the glyphs splits as the alignment says (blank glyph columns allow a few pixels).
    float left = static_cast<float>(box.x - 200), right = static_cast<float>(800 - (box.x + box.w));
    float top = static_cast<float>(box.y - 120), bottom = static_cast<float>(420 - (box.y + box.h));
    EXPECT_NEAR(left / (left + right), GetParam().place.x, 0.03f) << left << " " << right;
    EXPECT_NEAR(top / (top + bottom), GetParam().place.y, 0.06f) << top << " " << bottom;
}

INSTANTIATE_TEST_SUITE_P(Table, TextAlignments,
                         ::testing::Values(Alignment{TextAlignment::UpperLeft, {0, 0}}, Alignment{TextAlignment::UpperCenter, {0.5f, 0}},
                                           Alignment{TextAlignment::MiddleCenter, {0.5f, 0.5f}},
                                           Alignment{TextAlignment::MiddleRight, {1, 0.5f}},
                                           Alignment{TextAlignment::LowerLeft, {0, 1}}, Alignment{TextAlignment::LowerRight, {1, 1}}),
                         [](const auto& info) {
                             // Takes the test name from the enum's name table. Two values absent
                             // from it would both become "unnamed", and gtest rejects duplicate
                             // names.
                             for (const auto& [name, value] : EnumNames<TextAlignment>::names())
                                 if (value == info.param.alignment) return std::string(name);
                             return std::string("unnamed");
                         });

TEST_F(Painting, TextTakesItsColourAndWrapsAtTheRectangle) {
    auto* text = widget(*root, "Label", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {300, 400}).AddComponent<Text>();
    text->text = "one two three four five six seven";
    text->fontSize = 30;
    text->color = {0, 1, 0, 1};
    paint();
    SDL_Rect box = lit({0, 0, 1280, 720});
    // The rectangle spans x 100..400, so wrapped lines must end by 400.
    EXPECT_LE(box.x + box.w, 400);
    EXPECT_GT(box.h, 45);  // more than one 30 pixel line
    // The mask keeps red and blue, so smoothed edges may be any shade of green but no other
    // colour.
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x) EXPECT_EQ(pixel(x, y) & 0xff00ffu, 0u) << x << "," << y;
    // Without wrapping the single line must come out wider than the 300 pixel rectangle, so it is
    // not clipped there either.
    text->wrap = false;
    paint();
    EXPECT_GT(lit({0, 0, 1280, 720}).w, 300);
}

TEST_F(Painting, PixelTextIsDrawnAtAWholeScaleWithoutSmoothing) {
    auto* text = widget(*root, "Label", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {600, 100}).AddComponent<Text>();
    text->text = "Attempt: 12";
    text->fontSize = 27;  // 9-row font: 3 screen pixels per art pixel
    paint();
    SDL_Rect box = lit({0, 0, 1280, 720});
    // At 3 screen pixels per art pixel, a box not divisible by 3 would mean partly drawn or
    // smoothed art pixels.
    EXPECT_EQ(box.h % 3, 0);
    EXPECT_EQ(box.w % 3, 0);
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x) {
            // Integer division finds the upper left pixel of the block: an offset of 7 gives 7 / 3
            // * 3 = 6. Comparing with that pixel proves the block has one colour.
            const uint32_t p = pixel(x, y);
            ASSERT_TRUE(p == 0 || p == 0xffffffu) << x << "," << y;  // ink or nothing: no blended edge
            // Every art pixel is a 3x3 block aligned to the text's corner.
            const int bx = box.x + (x - box.x) / 3 * 3, by = box.y + (y - box.y) / 3 * 3;
            ASSERT_EQ(p, pixel(bx, by)) << x << "," << y;
        }
}

TEST_F(Painting, AMissingOrUnsafeFontIsReportedOnceAndDrawsNothing) {
    auto* text = widget(*root, "Label", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {300, 100}).AddComponent<Text>();
    text->text = "hello";
    for (const char* font : {"NoSuchFont", "../../../etc/passwd"}) {
        // A fresh capture per font keeps the reports for one name out of the next count.
        LogCapture log;
        text->font = font;
        paint();
        text->fontSize = 30;  // another size: still one report
        paint();
        text->fontSize = 24;
        EXPECT_EQ(log.count(LogLevel::Error, std::string("font \"") + font + "\""), 1) << font;
        EXPECT_EQ(lit({0, 0, 1280, 720}).w, 0) << font;
    }
    // A working font on the same widget shows that the earlier failures do not stick to the text.
    text->font = "Dusk";
    paint();
    EXPECT_GT(lit({0, 0, 1280, 720}).w, 0);
}

// Same fixture at one and a half times the default size in both directions.
class PaintingFullHd : public Painting {
protected:
    PaintingFullHd() : Painting({1920, 1080}) {}
};

TEST_F(UiFixture, TheInterfaceReachesTheRenderersFrame) {
    widget(*root, "Red", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100}).AddComponent<Image>()->color = {1, 0, 0, 1};
    frames(1);  // no renderer yet: the overlay waits
    EXPECT_FALSE(InterfaceOverlay::of(engine).attached());
    // Added after the first frame on purpose, so the overlay has to attach later, during the next
    // frames call.
    Renderer& renderer = engine.addSystem<Renderer>(engine, RenderMode::Headless);
    ASSERT_TRUE(renderer.ok());
    frames(1);
    EXPECT_TRUE(InterfaceOverlay::of(engine).attached());
    std::vector<uint32_t> frame = renderer.readFrame();
    // Guards the indexing below. Rows are stored one after another, so y * 1280 + x picks a pixel:
    // x 200 lies inside the red image and x 50 left of it.
    ASSERT_EQ(frame.size(), 1280u * 720u);
    EXPECT_EQ(frame[570 * 1280 + 200] & 0xffffffu, 0xff0000u);
    EXPECT_EQ(frame[570 * 1280 + 50] & 0xffffffu, 0u);
}

TEST_F(PaintingFullHd, TheScreenSizeComesFromTheRendererAndScalesTheInterface) {
    image("Red", {100, 100}, {200, 100});
    paint();
    // Read after paint, because drawing is what passes the renderer's size on. The scale is 1920 /
    // 1280 = 1.5, so the left edge moves from 100 to 150 and the width grows from 200 to 300.
    EXPECT_EQ(PointerEvents::of(engine).screenSize(), (Vec2{1920, 1080}));
    EXPECT_EQ(lit({0, 0, 1920, 1080}).x, 150);
    EXPECT_EQ(lit({0, 0, 1920, 1080}).w, 300);
    // A logical size wins over the output size.
    SDL_RenderSetLogicalSize(sdl, 1280, 720);
    paint();
    EXPECT_EQ(PointerEvents::of(engine).screenSize(), (Vec2{1280, 720}));
}

}  // namespace
}  // namespace uitest
