// Text from a hostile file is shown bounded and escaped, and problems are capped per file.
#include "engine/core/InputText.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/InputTimeline.hpp"

namespace engine {
namespace {

TEST(InputText, QuotedInputIsEscapedAndCutAtTwoHundredCharacters) {
    const std::string longName(300, 'a');
    // Each "é" takes two bytes in UTF-8, so this is 250 characters in 500 bytes. Cut at 200
    // characters it keeps 400 bytes, which is the substr length in the last row.
    const std::string longWide = [] {
        std::string s;
        for (int i = 0; i < 250; ++i) s += "é";
        return s;
    }();
    // The nul row passes its length of 8, because a string built from the bare literal would stop
    // at the zero byte. In the broken row \xc3 opens a two-byte character but "(" cannot continue
    // it, so just that byte is escaped.
    const struct {
        const char* name;
        std::string text;
        std::string shown;
    } rows[] = {
        {"plain", "Spce", "\"Spce\""},
        {"control bytes", "a\nb\tc\x1b[31m\x7f", "\"a\\nb\\tc\\x1b[31m\\x7f\""},
        {"quotes and backslashes", "say \"hi\" \\", "\"say \\\"hi\\\" \\\\\""},
        {"nul byte", std::string("nul\0byte", 8), "\"nul\\x00byte\""},
        {"characters beyond ASCII stay", "é✓", "\"é✓\""},
        {"a broken sequence is escaped", "a\xc3(", "\"a\\xc3(\""},
        {"exactly 200", std::string(200, 'a'), '"' + std::string(200, 'a') + '"'},
        {"cut after 200", longName, '"' + std::string(200, 'a') + "…\""},
        {"cut counts characters, not bytes", longWide, '"' + longWide.substr(0, 400) + "…\""},
    };
    for (const auto& row : rows) EXPECT_EQ(quotedInput(row.text), row.shown) << row.name;
}

TEST(InputText, Utf8DecodesToOneElementACharacter) {
    // The four characters take one, two, three and four bytes, which covers each UTF-8 length.
    EXPECT_EQ(decodeUtf8("aé✓😀"), std::u32string(U"aé✓😀"));
    // In turn: a lead byte at the end of the text, a lead byte with a wrong follower, a byte that
    // UTF-8 does not use, and a continuation byte with no lead.
    for (const char* broken : {"\xc3", "\xc3(", "\xff", "\x80"}) EXPECT_FALSE(decodeUtf8(broken)) << broken;
    for (char32_t c : {U'a', U'é', U'✓', U'😀'}) EXPECT_EQ(decodeUtf8(encodeUtf8(c)), std::u32string(1, c));
}

TEST(InputText, AtMostFiftyProblemsAFileThenHowManyMore) {
    std::vector<std::string> problems;
    for (int i = 0; i < 70; ++i) problems.push_back("A.json: /" + std::to_string(i) + ": bad");
    problems.push_back("B.json: /: bad");
    // One more than the limit, the smallest case that needs a closing line.
    for (int i = 0; i < 51; ++i) problems.push_back("C.json: /" + std::to_string(i) + ": bad");
    limitProblemsPerFile(problems);
    // A has 70 problems and keeps 50 plus a line for the other 20, B keeps its single one, and C
    // keeps 50 plus a line for 1.
    ASSERT_EQ(problems.size(), 50u + 1 + 1 + 50 + 1);
    EXPECT_EQ(problems[49], "A.json: /49: bad");
    EXPECT_EQ(problems[50], "A.json: … and 20 more");
    EXPECT_EQ(problems[51], "B.json: /: bad");
    EXPECT_EQ(problems.back(), "C.json: … and 1 more");
}

TEST(InputText, ATimelineFullOfBadLinesReportsFiftyOfThem) {
    std::string text;
    for (int i = 0; i < 1000; ++i) text += "1 press " + std::string(1000, 'Q') + "\n";
    std::string error;
    EXPECT_FALSE(InputTimeline::parse(text, "run.txt", error));
    // Fifty problems and the closing line make 51 lines, with newlines between them and none at
    // the end.
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 50);
    EXPECT_NE(error.find("run.txt:1: unknown key \"" + std::string(200, 'Q') + "…\""), std::string::npos);
    EXPECT_TRUE(error.ends_with("run.txt: … and 950 more"));
    // Holds only because each key of 1000 characters is cut to 200; fifty uncut keys alone would
    // take 50000 bytes.
    EXPECT_LT(error.size(), 51u * 300);
}

}  // namespace
}  // namespace engine
