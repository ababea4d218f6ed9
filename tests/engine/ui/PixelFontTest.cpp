/*
 * Builds a tiny font from inline JSON and checks how it measures, wraps and renders text, then
 * that faulty documents are refused with the place of the fault. Sizes are in art pixels until
 * render multiplies them by its scale. The last test looks a font up by name, then runs the folder
 * check on a temporary folder holding one broken font.
 */
#include "engine/ui/PixelFont.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/content/ContentError.hpp"
#include "support/TempAssetRoot.hpp"

namespace {

using engine::PixelFont;
using nlohmann::json;

// A 3-row font: "A" 2 wide, "B" 1 wide, space 1 wide, one column between glyphs.
const char* kTiny = R"({"height": 3, "spacing": 1, "lineSpacing": 1, "fallback": "B",
  "glyphs": {"A": ["##", "#.", "##"], "B": ["#", "#", "#"], " ": [".", ".", "."]}})";

PixelFont tiny() { return PixelFont::parse(json::parse(kTiny), "Fonts/Tiny.json"); }

TEST(PixelFont, MeasuresAndBreaksLinesAtSpaces) {
    PixelFont font = tiny();
    EXPECT_EQ(font.width("A"), 2);
    // 2 for A, 1 for the spacing column and 1 for B; spacing goes between glyphs, not after the
    // last.
    EXPECT_EQ(font.width("AB"), 4);
    EXPECT_EQ(font.width(""), 0);
    EXPECT_EQ(font.width("\xc3\xa9"), 1);  // one UTF-8 character the font lacks: one fallback glyph
    EXPECT_EQ(font.lineHeight(), 4);
    // A limit of 0 turns wrapping off, so just the newline breaks the text.
    EXPECT_EQ(font.lines("AA AA\nB", 0), (std::vector<std::string>{"AA AA", "B"}));
    EXPECT_EQ(font.lines("AA AA AA", 12), (std::vector<std::string>{"AA", "AA", "AA"}));  // "AA AA" is 13
    EXPECT_EQ(font.lines("AA AA AA", 13), (std::vector<std::string>{"AA AA", "AA"}));
    EXPECT_EQ(font.lines("AAAA", 2), (std::vector<std::string>{"AAAA"}));  // a long word stays whole
}

TEST(PixelFont, RendersInkBlocksAlignedPerLine) {
    PixelFont font = tiny();
    SDL_Surface* s = font.render("AB\nB", 2, 0, 1.0f);  // right-aligned, 2 screen pixels per art pixel
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 8);
    EXPECT_EQ(s->h, 14);  // two lines of 3 rows with 1 between, doubled
    // The pitch is in bytes, so it is divided by 4 to index 32-bit pixels; the top byte is 255 on
    // ink and 0 elsewhere.
    auto at = [&](int x, int y) { return static_cast<const uint32_t*>(s->pixels)[y * s->pitch / 4 + x] >> 24; };
    EXPECT_EQ(at(0, 0), 255u);  // A's top-left
    EXPECT_EQ(at(3, 3), 0u);    // A's blank middle-right
    EXPECT_EQ(at(4, 0), 0u);    // the spacing column
    // Pixel (7, 8) is art pixel (3, 4): the second line starts at art row 4, after 3 rows of glyph
    // and 1 of line spacing.
    EXPECT_EQ(at(7, 8), 255u);  // the second line's B, at the right
    EXPECT_EQ(at(0, 8), 0u);
    SDL_FreeSurface(s);
    EXPECT_EQ(font.render("", 2, 0, 0), nullptr);
}

TEST(PixelFont, FaultsNameTheirPath) {
    struct Case {
        const char* document;
        // JSON pointer to the fault: a row whose width differs from the first is named by its
        // index, while a wrong number of rows names the whole glyph.
        const char* path;
    } cases[] = {
        {R"({"glyphs": {"A": ["#"]}})", ""},
        {R"({"height": 0, "glyphs": {"A": []}})", "/height"},
        {R"({"height": 2, "glyphs": {"A": ["#"]}})", "/glyphs/A"},
        {R"({"height": 2, "glyphs": {"A": ["##", "#"]}})", "/glyphs/A/1"},
        {R"({"height": 1, "glyphs": {"A": ["x"]}})", "/glyphs/A/0"},
        {R"({"height": 1, "glyphs": {"AB": ["#"]}})", "/glyphs/AB"},
        {R"({"height": 1, "glyphs": {"A": ["#"]}})", "/fallback"},
        {R"({"height": 1, "fallback": "Z", "glyphs": {"A": ["#"]}})", "/fallback"},
        {R"({"height": 1, "colour": 1, "glyphs": {"A": ["#"]}})", "/colour"},
    };
    for (const Case& c : cases) {
        try {
            PixelFont::parse(json::parse(c.document), "Fonts/Bad.json");
            // Reached only when parse accepts the document, which is itself a failure.
            ADD_FAILURE() << c.document;
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.file(), "Fonts/Bad.json");
            EXPECT_EQ(e.path(), c.path) << c.document << ": " << e.what();
        }
    }
}

TEST(PixelFont, TheGameFontCoversPrintableAsciiAndTheCheckReadsTheFolder) {
    std::string error;
    auto dusk = PixelFont::find("Dusk", error);
    ASSERT_TRUE(dusk) << error;
    for (char c = ' '; c <= '~'; ++c) EXPECT_GT(dusk->width(std::string(1, c)), 0) << c;
    EXPECT_FALSE(PixelFont::find("../Dusk", error));

    testsupport::TempAssetRoot assets;
    // One row under a height of 2, so the check must report this glyph.
    assets.write("Fonts/Broken.json", R"({"height": 2, "glyphs": {"?": ["#"]}})");
    std::vector<std::string> errors;
    PixelFont::check(errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Fonts/Broken.json: /glyphs/?"), std::string::npos) << errors[0];
}

}  // namespace
