// How a sprite renderer shows its frame: placement on the pivot at 3x3 pixels per art pixel,
// mirrors from flips, negative scale and half turns, and tints.
#include <gtest/gtest.h>

#include "RenderFixture.hpp"
#include "engine/render/SpriteFrame.hpp"

namespace {

using rendertest::argb;
using rendertest::kBlack;
using Frame = std::vector<uint32_t>;

// The tests put a sprite at the world origin, which lands on the screen centre, and compare the
// frame read back with the art, with an earlier frame or with a known colour. The background is
// black, so black stands for "nothing drawn here". The flip and tint tests run once for each row
// of a table, and the flip test draws the sprite untouched before it changes it. Placement and
// mirrors have to match exactly, tints may differ by one step per channel, and the quarter turn is
// checked only against a box.
constexpr int W = engine::Renderer::kWidth, H = engine::Renderer::kHeight;

class RenderSpriteDrawing : public rendertest::RenderFixture {};

TEST_F(RenderSpriteDrawing, EachArtPixelIsThreeScreenPixelsAroundThePivot) {
    // The hero's pivot is at its feet, in the middle: 48 x 72 pixels standing on the screen centre.
    engine::SpriteRenderer& hero = sprite("Hero/idle", {0, 0, 0});
    const Frame frame = draw();
    const engine::SpriteFrame& art = *hero.sprite.frame();
    for (int y = 0; y < art.height; ++y)
        for (int x = 0; x < art.width; ++x) {
            // Art pixels are stored row by row with alpha in the top byte.
            const uint32_t p = art.pixels[static_cast<size_t>(y * art.width + x)];
            // A pixel with alpha is expected unchanged, which holds only for art that is either
            // fully opaque or fully clear; a translucent pixel would be blended with the black.
            const uint32_t expected = p >> 24 ? p : kBlack;
            // Art pixel (0, 0) covers x 616 to 618 and y 288 to 290; the last column, 15, ends at
            // x 663 and the last row, 23, at y 359.
            for (int sy = 0; sy < 3; ++sy)
                for (int sx = 0; sx < 3; ++sx)
                    ASSERT_EQ(pixel(frame, 640 - 24 + x * 3 + sx, 360 - 72 + y * 3 + sy), expected)
                        << "art pixel " << x << "," << y;
        }
    // The sprite starts at x 616, so 615 is the first column outside it, at a height where the
    // hero stands.
    EXPECT_EQ(pixel(frame, 640 - 25, 340), kBlack);
    EXPECT_EQ(pixel(frame, 640, 360), kBlack);  // below the feet
}

// Which mirrored position of the plain frame a turned pixel has to match: the same one, one axis
// reversed, or both for the half turn.
enum class Expect { Plain, MirrorX, MirrorY, HalfTurn };

struct FlipCase {
    const char* name;
    bool flipX, flipY;
    engine::Vec3 scale;
    engine::Vec3 euler;
    Expect expect;
};

class RenderSpriteFlips : public rendertest::RenderFixture, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(RenderSpriteFlips, MirrorAroundThePivot) {
    engine::SpriteRenderer& hero = sprite("Hero/run/1", {0, 0, 0});
    // This has to be drawn before the changes below, since it is the picture the turned one is
    // measured against.
    const Frame plain = draw();
    const FlipCase& c = GetParam();
    hero.flipX = c.flipX;
    hero.flipY = c.flipY;
    hero.transform().setLocalScale(c.scale);
    hero.transform().setLocalEulerAngles(c.euler);
    const Frame turned = draw();
    // The pivot sits on the corner of four pixels, so mirrors map pixel x to W - 1 - x.
    int mismatches = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // For a mirror in x, pixel 616 is compared with 1279 - 616 = 663, the sprite's other
            // edge. A half turn reverses both axes, so (616, 288) is compared with (663, 431).
            const bool mx = c.expect == Expect::MirrorX || c.expect == Expect::HalfTurn;
            const bool my = c.expect == Expect::MirrorY || c.expect == Expect::HalfTurn;
            mismatches += pixel(turned, x, y) != pixel(plain, mx ? W - 1 - x : x, my ? H - 1 - y : y);
        }
    EXPECT_EQ(mismatches, 0);
    // Symmetric art would match its own mirror even if the flip did nothing, so the two frames
    // also have to differ.
    if (c.expect != Expect::Plain) {
        EXPECT_NE(turned, plain);
    }
}

// A flip, a negative scale and a half turn about the other axis each mirror once, and two mirrors
// of the same axis cancel. Mirroring both axes equals a half turn about Z. The names become part
// of the test names, so they have to be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, RenderSpriteFlips,
    ::testing::Values(FlipCase{"FlipX", true, false, {1, 1, 1}, {0, 0, 0}, Expect::MirrorX},
                      FlipCase{"NegativeScaleX", false, false, {-1, 1, 1}, {0, 0, 0}, Expect::MirrorX},
                      FlipCase{"HalfTurnAboutY", false, false, {1, 1, 1}, {0, 180, 0}, Expect::MirrorX},
                      FlipCase{"FlipXAndNegativeScaleCancel", true, false, {-1, 1, 1}, {0, 0, 0}, Expect::Plain},
                      FlipCase{"FlipXAndHalfTurnAboutYCancel", true, false, {1, 1, 1}, {0, 180, 0}, Expect::Plain},
                      FlipCase{"FlipY", false, true, {1, 1, 1}, {0, 0, 0}, Expect::MirrorY},
                      FlipCase{"NegativeScaleY", false, false, {1, -1, 1}, {0, 0, 0}, Expect::MirrorY},
                      FlipCase{"HalfTurnAboutX", false, false, {1, 1, 1}, {180, 0, 0}, Expect::MirrorY},
                      FlipCase{"HalfTurnAboutZ", false, false, {1, 1, 1}, {0, 0, 180}, Expect::HalfTurn},
                      FlipCase{"NegativeScaleBoth", false, false, {-1, -1, 1}, {0, 0, 0}, Expect::HalfTurn}),
    [](const auto& info) { return std::string(info.param.name); });

struct TintCase {
    const char* name;
    const char* sprite;
    engine::SpriteMaterial material;
    engine::Color color, materialColor;
    uint32_t centre;  // the pixel under the sprite's centre, over black
};

class RenderSpriteTints : public rendertest::RenderFixture, public ::testing::WithParamInterface<TintCase> {};

TEST_P(RenderSpriteTints, ColourMaterialAndAlpha) {
    const TintCase& c = GetParam();
    engine::SpriteRenderer& r = sprite(c.sprite, {0, 0, 0});
    r.material = c.material;
    r.color = c.color;
    r.materialColor = c.materialColor;
    // The sample is taken slightly off the origin, because the origin itself is the corner where
    // four pixels meet.
    const uint32_t got = at(draw(), {0.01f, 0.01f});
    // Channels are compared one by one: on the whole number, a difference of one in red would
    // count as 65536. The tolerance covers rounding, as white at half alpha over black is 127.5.
    for (int shift : {0, 8, 16, 24})
        EXPECT_NEAR(static_cast<int>(got >> shift & 0xff), static_cast<int>(c.centre >> shift & 0xff), 1)
            << std::hex << got << " vs " << c.centre;
}

// White leaves a colour unchanged when multiplied, so it stands for "no tint" in both colour
// fields.
const engine::Color kWhite = engine::Color::white();

// The two colours multiply per channel: (1, 1, 0) times (0, 1, 1) leaves (0, 1, 0), pure green.
// The flash replaces the art's colour with white before tinting, so the gold coin tinted red gives
// a full 255 and not the coin's own 0xf4.
INSTANTIATE_TEST_SUITE_P(
    Table, RenderSpriteTints,
    ::testing::Values(
        TintCase{"AsAuthored", "Coin/spin/0", engine::SpriteMaterial::Default, kWhite, kWhite, argb(0xf4, 0xd0, 0x3f)},
        TintCase{"Tinted", "Block", engine::SpriteMaterial::Default, {1, 0, 0, 1}, kWhite, argb(255, 0, 0)},
        TintCase{"HalfTransparent", "Block", engine::SpriteMaterial::Default, {1, 1, 1, 0.5f}, kWhite, argb(128, 128, 128)},
        TintCase{"MaterialColourMultiplies", "Block", engine::SpriteMaterial::Default, {1, 1, 0, 1}, {0, 1, 1, 1},
                 argb(0, 255, 0)},
        TintCase{"WhiteFlash", "Coin/spin/0", engine::SpriteMaterial::WhiteFlash, kWhite, kWhite, argb(255, 255, 255)},
        TintCase{"WhiteFlashTinted", "Coin/spin/0", engine::SpriteMaterial::WhiteFlash, {1, 0, 0, 1}, kWhite,
                 argb(255, 0, 0)},
        TintCase{"Invisible", "Block", engine::SpriteMaterial::Default, {1, 1, 1, 0}, kWhite, kBlack}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderSpriteDrawing, WhiteFlashKeepsTheSilhouette) {
    engine::SpriteRenderer& hero = sprite("Hero/idle", {0, 0, 0});
    const Frame plain = draw();
    hero.material = engine::SpriteMaterial::WhiteFlash;
    const Frame flash = draw();
    // Black in the plain frame is taken as background, so this works only for art that has no pure
    // black of its own.
    for (size_t i = 0; i < plain.size(); ++i) ASSERT_EQ(flash[i], plain[i] == kBlack ? kBlack : 0xffffffffu) << i;
}

TEST_F(RenderSpriteDrawing, AQuarterTurnIsAnticlockwiseAboutThePivot) {
    // Standing on its feet at the centre, the hero turned a quarter lies head to the left.
    sprite("Hero/idle", {0, 0, 0}).transform().setLocalEulerAngles({0, 0, 90});
    const Frame frame = draw();
    int inside = 0, outside = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (pixel(frame, x, y) == kBlack) continue;
            // The 48 x 72 sprite now lies 72 wide and 48 high, from x 568 to 639 and y 336 to 383.
            // Two pixels of slack on each side allow for the edges of a rotated drawing.
            const bool inBox = x >= 640 - 72 - 2 && x < 640 + 2 && y >= 360 - 24 - 2 && y < 360 + 24 + 2;
            ++(inBox ? inside : outside);
        }
    EXPECT_EQ(outside, 0);
    // The sprite's box holds 72 x 48 = 3456 pixels. The lower bound keeps an empty frame from
    // passing, while leaving room for the art's clear pixels.
    EXPECT_GT(inside, 1000);
}

TEST_F(RenderSpriteDrawing, AnimatorsShowFramesThroughIt) {
    engine::SpriteRenderer& r = sprite("Hero/idle", {0, 0, 0});
    // The lookup goes through the interface and has to find the renderer itself, so code that
    // knows only the interface can change the frame.
    auto* target = r.sceneObject().GetComponent<engine::SpriteFrameTarget>();
    ASSERT_EQ(target, &r);
    target->showSpriteFrame(engine::SpriteRef::load("Hero/run/3"));
    EXPECT_EQ(r.sprite.name(), "Hero/run/3");
}

TEST_F(RenderSpriteDrawing, AnEmptySpriteDrawsNothing) {
    object("nothing").AddComponent<engine::SpriteRenderer>();
    const Frame frame = draw();
    // The whole frame is counted, so a single pixel drawn anywhere fails the test.
    EXPECT_EQ(std::count(frame.begin(), frame.end(), kBlack), static_cast<long>(frame.size()));
}

}  // namespace
