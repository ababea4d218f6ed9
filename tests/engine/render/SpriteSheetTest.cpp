// Sprite files: what a good file gives, which faults are reported where, and how names resolve.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/Assets.hpp"
#include "engine/content/ContentError.hpp"
#include "engine/content/JsonFile.hpp"
#include "engine/render/Palette.hpp"
#include "engine/render/SpriteFrame.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteRef.hpp"
#include "engine/render/SpriteSheet.hpp"

namespace {

using engine::SpriteSheet;

// Sprite files are tested from text to handle: JSON given in the tests is parsed against a
// two-colour shared palette, then names are resolved to frames, then whole folders are checked. A
// parsing fault arrives as an exception whose complete message is compared, a name that fails
// gives an empty handle and an error text, and the folder check collects its messages in a list.
// Name lookups and the folder check depend on the global asset root, so the fixture that redirects
// it to a temporary folder has to put it back.
engine::Palette testPalette() {
    return engine::Palette::parse(nlohmann::json::parse(R"({"colors": {"ink": "#102030ff", "gold": "#f4d03f80"}})"),
                                  "Sprites/palette.json");
}

// The file name goes in twice, to the JSON reader and to the sheet, so that either can name it in
// an error. No file is read: the expected messages start with "Sprites/Test.json" only because of
// these arguments.
SpriteSheet parse(const std::string& text) {
    return SpriteSheet::parse(engine::parseJsonText(text, "Sprites/Test.json"), "Test", "Sprites/Test.json", testPalette());
}

TEST(RenderSpriteSheet, ReadsPaletteFramesAndPivots) {
    SpriteSheet sheet = parse(R"({
        // comments are allowed
        "pixelsPerUnit": 12,
        "pivot": [0.5, 0],
        "palette": {"o": "ink", "g": "gold", "x": "#ff0000"},
        "default": "walk",
        "sequences": {
          "walk": [["o.x", "ggo"], ["xxx", "ggg"]],
          "hang": {"frames": [["oo", "oo", "oo"]], "pivotPixels": [1, 3]}
        }
    })");
    ASSERT_EQ(sheet.sequences().size(), 2u);
    ASSERT_EQ(sheet.defaultSequence(), sheet.findSequence("walk"));
    // The sequence is looked up by name, so the test does not depend on the order in which
    // sequences are stored.
    const auto& walk = sheet.sequences()[static_cast<size_t>(sheet.findSequence("walk"))].frames;
    ASSERT_EQ(walk.size(), 2u);
    const engine::SpriteFrame& f = walk[0];
    EXPECT_EQ(f.width, 3);
    EXPECT_EQ(f.height, 2);
    EXPECT_EQ(f.pixelsPerUnit, 12);
    // The sheet's pivot is a fraction of the frame and is stored in art pixels: 0.5 of the width 3
    // gives 1.5.
    EXPECT_EQ(f.pivot, (engine::Vec2{1.5f, 0}));
    // Rows follow each other from the first string on. Files put alpha last and memory puts it
    // first, so "#f4d03f80" becomes 0x80f4d03f. A colour without alpha, like "#ff0000", gets ff,
    // and a dot becomes 0.
    EXPECT_EQ(f.pixels, (std::vector<uint32_t>{0xff102030u, 0, 0xffff0000u, 0x80f4d03fu, 0x80f4d03fu, 0xff102030u}));
    EXPECT_FALSE(f.opaque);        // a transparent pixel
    EXPECT_FALSE(walk[1].opaque);  // every pixel set, but "gold" is translucent
    const auto& hang = sheet.sequences()[static_cast<size_t>(sheet.findSequence("hang"))].frames[0];
    // The sequence's own pivot replaces the sheet's and is taken in pixels as written. The sheet's
    // [0.5, 0] would have given (1, 0) for this 2 x 3 frame.
    EXPECT_EQ(hang.pivot, (engine::Vec2{1, 3}));
    EXPECT_TRUE(hang.opaque);
}

struct BadFile {
    const char* name;
    const char* text;
    const char* error;  // the whole message: file, JSON path, reason
};

class RenderSpriteSheetErrors : public ::testing::TestWithParam<BadFile> {};

// FAIL records the failure and returns, so text that parses without complaint cannot pass. Only a
// content error is caught here; any other exception fails the test through the framework.
TEST_P(RenderSpriteSheetErrors, NameFilePathAndReason) {
    try {
        parse(GetParam().text);
        FAIL() << "parsed without error";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(std::string(e.what()), GetParam().error);
    }
}

// Positions in the messages count from 0: "/sequences/run/1/1" is the second row of the second
// frame, and "column 2" in "o.q" is the q. A row is measured against the first row of its frame,
// and a frame against the first of its sequence. LongPaletteKey also has a row character that no
// palette key covers, so it relies on the palette being checked before the rows. NonAsciiRow is an
// ordinary literal because a raw one would keep the \x escapes as text; its first odd byte, 0xc3,
// is reported as 195.
INSTANTIATE_TEST_SUITE_P(
    Table, RenderSpriteSheetErrors,
    ::testing::Values(
        BadFile{"RaggedRow", R"({"palette": {"o": "ink"}, "sequences": {"run": [["oo", "oo"], ["oo", "o"]]}})",
                "Sprites/Test.json: /sequences/run/1/1: row has 1 characters, expected 2"},
        BadFile{"CharacterNotInPalette", R"({"palette": {"o": "ink"}, "sequences": {"run": [["o.q"]]}})",
                "Sprites/Test.json: /sequences/run/0/0: column 2: 'q' is not in the palette"},
        BadFile{"NoFrames", R"({"palette": {"o": "ink"}, "sequences": {"run": []}})",
                "Sprites/Test.json: /sequences/run: no frames"},
        BadFile{"NoRows", R"({"palette": {"o": "ink"}, "sequences": {"run": [[]]}})",
                "Sprites/Test.json: /sequences/run/0: frame has no rows"},
        BadFile{"EmptyRow", R"({"palette": {"o": "ink"}, "sequences": {"run": [[""]]}})",
                "Sprites/Test.json: /sequences/run/0/0: row is empty"},
        BadFile{"NoSequences", R"({"palette": {"o": "ink"}})", "Sprites/Test.json: /: missing \"sequences\""},
        BadFile{"NoPalette", R"({"sequences": {"run": [["o"]]}})", "Sprites/Test.json: /: missing \"palette\""},
        BadFile{"LongPaletteKey", R"({"palette": {"oo": "ink"}, "sequences": {"run": [["o"]]}})",
                "Sprites/Test.json: /palette/oo: a palette key is one printable ASCII character"},
        BadFile{"DotInPalette", R"({"palette": {".": "ink"}, "sequences": {"run": [["."]]}})",
                "Sprites/Test.json: /palette/.: '.' is reserved for transparent pixels"},
        BadFile{"UnknownSharedColour", R"({"palette": {"o": "inky"}, "sequences": {"run": [["o"]]}})",
                "Sprites/Test.json: /palette/o: unknown colour \"inky\" (not a key of Sprites/palette.json)"},
        BadFile{"BadHexColour", R"({"palette": {"o": "#12345"}, "sequences": {"run": [["o"]]}})",
                "Sprites/Test.json: /palette/o: expected a colour \"#rrggbb\" or \"#rrggbbaa\""},
        BadFile{"FrameSizesDiffer", R"({"palette": {"o": "ink"}, "sequences": {"run": [["oo"], ["o"]]}})",
                "Sprites/Test.json: /sequences/run/1: frame is 1x1, the sequence's first frame is 2x1"},
        BadFile{"RowNotString", R"({"palette": {"o": "ink"}, "sequences": {"run": [["o", 3]]}})",
                "Sprites/Test.json: /sequences/run/0/1: expected a row string"},
        BadFile{"NonAsciiRow", "{\"palette\": {\"o\": \"ink\"}, \"sequences\": {\"run\": [[\"o\xc3\xa9\"]]}}",
                "Sprites/Test.json: /sequences/run/0/0: column 1: byte 195 is not in the palette"},
        BadFile{"BothPivots", R"({"palette": {"o": "ink"}, "pivot": [0, 0], "pivotPixels": [0, 0], "sequences": {"run": [["o"]]}})",
                "Sprites/Test.json: /: give \"pivot\" or \"pivotPixels\", not both"},
        BadFile{"BadPivot", R"({"palette": {"o": "ink"}, "sequences": {"run": {"frames": [["o"]], "pivot": [0]}}})",
                "Sprites/Test.json: /sequences/run/pivot: expected [x, y]"},
        BadFile{"ZeroPixelsPerUnit", R"({"palette": {"o": "ink"}, "pixelsPerUnit": 0, "sequences": {"run": [["o"]]}})",
                "Sprites/Test.json: /pixelsPerUnit: expected a positive number"},
        BadFile{"UnknownKey", R"({"palette": {"o": "ink"}, "frames": [], "sequences": {"run": [["o"]]}})",
                "Sprites/Test.json: /frames: unknown key"},
        BadFile{"UnknownDefault", R"({"palette": {"o": "ink"}, "default": "jump", "sequences": {"run": [["o"]]}})",
                "Sprites/Test.json: /default: no sequence \"jump\""},
        BadFile{"SlashInSequenceName", R"({"palette": {"o": "ink"}, "sequences": {"a/b": [["o"]]}})",
                "Sprites/Test.json: /sequences/a/b: a sequence name is not empty and has no '/'"}),
    [](const auto& info) { return std::string(info.param.name); });

// A row is either a success, with the full resolved name and an empty error, or a failure, with an
// empty name and a piece of the message.
struct NameCase {
    const char* name;
    const char* sprite;
    const char* resolved;  // name() of the handle, or "" when it must fail
    const char* error;     // part of the error when it fails
};

class RenderSpriteNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(RenderSpriteNames, Resolve) {
    std::string error;
    engine::SpriteRef ref = engine::SpriteRef::find(GetParam().sprite, error);
    EXPECT_EQ(ref.name(), GetParam().resolved);
    // Searching for an empty string succeeds at position 0, so this line passes for the rows that
    // expect no error; the next line is the one that demands an empty text from them.
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
    // A handle is valid exactly when no error was written, so callers can test either one.
    EXPECT_EQ(ref.valid(), error.empty()) << error;
}

// Missing parts are filled in from the left: a sheet alone means its default sequence, or its only
// one, and a sequence alone means frame 0. With several sequences and no default the name is
// refused instead of guessed. A number past the end and a word in its place give the same message.
// "../project" and "palette" count as malformed names, not as missing files, although the palette
// is a JSON file in the same folder.
INSTANTIATE_TEST_SUITE_P(
    Table, RenderSpriteNames,
    ::testing::Values(NameCase{"SheetUsesItsDefault", "Hero", "Hero/idle/0", ""},
                      NameCase{"Sequence", "Hero/run", "Hero/run/0", ""},
                      NameCase{"Frame", "Hero/run/3", "Hero/run/3", ""},
                      NameCase{"OnlySequence", "Coin", "Coin/spin/0", ""},
                      NameCase{"SeveralSequencesNoDefault", "Tiles", "", "has several sequences (fill, top, topLeft, topRight)"},
                      NameCase{"UnknownSequence", "Hero/jump", "", "has no sequence \"jump\" (it has idle, run)"},
                      NameCase{"FrameOutOfRange", "Hero/run/4", "", "has frames 0 to 3"},
                      NameCase{"FrameNotANumber", "Hero/run/x", "", "has frames 0 to 3"},
                      NameCase{"MissingFile", "Nobody", "", "no sprite \"Nobody\" (Sprites/Nobody.json)"},
                      NameCase{"PathsRefused", "../project", "", "is not a sprite name"},
                      NameCase{"PaletteIsNotASprite", "palette", "", "is not a sprite name"},
                      NameCase{"EmptySequence", "Hero/", "", "is not a sprite name"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RenderSpriteRef, StepsThroughFramesAndSequences) {
    engine::SpriteRef run = engine::SpriteRef::load("Hero/run");
    ASSERT_TRUE(run);
    EXPECT_EQ(run.frameCount(), 4);
    EXPECT_EQ(run.withFrame(2).name(), "Hero/run/2");
    // Four frames are numbered 0 to 3, so 4 and -1 are both out of range. They give an empty
    // handle; the number is neither clamped nor wrapped.
    EXPECT_FALSE(run.withFrame(4));
    EXPECT_FALSE(run.withFrame(-1));
    // Changing the sequence starts at its frame 0.
    EXPECT_EQ(run.withSequence("idle").name(), "Hero/idle/0");
    EXPECT_FALSE(run.withSequence("fly"));
    // Handles are equal when they resolve to the same frame, however the name was written. It also
    // shows that the steps above returned new handles and left this one at frame 0.
    EXPECT_EQ(run, engine::SpriteRef::load("Hero/run/0"));
    EXPECT_FALSE(run == run.withFrame(1));
}

// The content check reads the palette and every sprite file, naming each fault.
class RenderSpriteCheck : public ::testing::Test {
protected:
    void SetUp() override {
        // The current root has to be read before it is replaced at the end of this method, or
        // there would be nothing to restore.
        saved_ = engine::assetRoot();
        root_ = std::filesystem::path(::testing::TempDir()) / "sprite-check";
        // An interrupted run may have left files here, and a leftover sprite would add errors the
        // test does not expect.
        std::filesystem::remove_all(root_);
        // This also creates Sprites itself, which the writes below need. The empty sub-folder is
        // one of the two faults to be reported.
        std::filesystem::create_directories(root_ / "Sprites" / "Nested");
        write("palette.json", R"({"colors": {"ink": "#000000ff"}})");
        write("Good.json", R"({"palette": {"o": "ink"}, "sequences": {"a": [["o"]]}})");
        write("Bad.json", R"({"palette": {"o": "ink"}, "sequences": {"a": [["oo", "o"]]}})");
        // A file that is not JSON has to be passed over without an error.
        write("notes.txt", "not a sprite");
        engine::setAssetRoot(root_);
    }
    void TearDown() override {
        // Later tests in the same process read the game's own assets, so the root has to point
        // back to them before the temporary folder goes.
        engine::setAssetRoot(saved_);
        std::filesystem::remove_all(root_);
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the check reads it.
    void write(const char* name, const char* text) { std::ofstream(root_ / "Sprites" / name) << text; }
    std::filesystem::path saved_, root_;
};

TEST_F(RenderSpriteCheck, ReportsEachBadFile) {
    std::vector<std::string> errors;
    engine::SpriteLibrary::check(errors);
    // The comparison covers number, order and full text. The good sheet, the palette and the text
    // file add nothing, and the fault in Bad.json does not stop the check before it reaches
    // Nested.
    EXPECT_EQ(errors, (std::vector<std::string>{"Sprites/Bad.json: /sequences/a/0/1: row has 1 characters, expected 2",
                                                "Sprites/Nested: sprite files live directly in Sprites/, not in sub-folders"}));
}

TEST(RenderSpriteAssets, TheGamesSpritesPassTheCheck) {
    std::vector<std::string> errors;
    engine::SpriteLibrary::check(errors);
    // Comparing with an empty list, instead of testing for emptiness, makes a failure print the
    // messages themselves.
    EXPECT_EQ(errors, std::vector<std::string>{});
}

}  // namespace
