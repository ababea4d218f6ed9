/*
 * Feeds argument lists to CommandLine::parse and checks its two outcomes: a filled set of options,
 * or an empty result with the reason in the error string. The lists start at the first option,
 * without a program name. Messages are compared in full, so a change of wording in the parser has
 * to be repeated here.
 */
#include "engine/app/CommandLine.hpp"

#include <gtest/gtest.h>

namespace {

using engine::CommandLine;

// One line carries many options with differing values, so a value stored in the wrong field shows
// up. "--scene" and "--level-file" are absent because the parser refuses them next to "--level".
TEST(CommandLine, ReadsEveryOption) {
    std::string error;
    auto o = CommandLine::parse({"--level", "3", "--headless", "--frames", "600", "--fps", "30", "--seed", "42",
                                 "--input", "in.txt", "--record", "rec.txt", "--trace", "t.jsonl", "--save-dir", "/tmp/s",
                                 "--screenshot", "s.png", "--open-link", "duskrunner://gift?amount=5", "--assets", "/opt/a",
                                 "--log-level", "debug"},
                                error);
    // Must stop the test on failure, since the lines below dereference the result.
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->level, 3);
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 600);
    EXPECT_EQ(o->fps, 30);
    EXPECT_EQ(o->seed, 42u);
    EXPECT_EQ(o->input, "in.txt");
    EXPECT_EQ(o->record, "rec.txt");
    EXPECT_EQ(o->trace, "t.jsonl");
    EXPECT_EQ(o->saveDir, "/tmp/s");
    EXPECT_EQ(o->screenshot, "s.png");
    EXPECT_EQ(o->openLink, "duskrunner://gift?amount=5");
    EXPECT_EQ(o->assets, "/opt/a");
    EXPECT_EQ(o->logLevel, engine::LogLevel::Debug);
    // Each name is parsed and turned back into text, which ties the parser's spelling to that of
    // toString.
    for (const char* level : {"info", "warning", "error"}) {
        auto leveled = CommandLine::parse({"--log-level", level}, error);
        ASSERT_TRUE(leveled) << error;
        EXPECT_STREQ(engine::toString(leveled->logLevel), level);
    }
    // An empty list is a valid command line and leaves the log level at Info.
    EXPECT_EQ(CommandLine::parse({}, error)->logLevel, engine::LogLevel::Info);
}

TEST(CommandLine, BadLinesSayWhy) {
    struct Row {
        std::vector<std::string> args;
        const char* error;
    };
    // A value of "-1" is judged as a number, while "--headless" after "--scene" counts as a
    // missing value. 4294967296 is 2^32, which would become 0 if cut to 32 bits; it must be
    // refused instead. Log level names are case-sensitive.
    const Row rows[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames expects a whole number of at least 1, got \"ten\""},
        {{"--frames", "0"}, "--frames expects a whole number of at least 1, got \"0\""},
        {{"--level", "-1"}, "--level expects a whole number of at least 1, got \"-1\""},
        {{"--fps", "5000"}, "--fps expects at most 1000"},
        {{"--frames", "4294967296"}, "--frames expects a whole number of at least 1 and at most 2147483647, got \"4294967296\""},
        {{"--seed", "x"}, "--seed expects a non-negative whole number below 2^64, got \"x\""},
        {{"--seed", "-1"}, "--seed expects a non-negative whole number below 2^64, got \"-1\""},
        {{"--screenshot", "shot.bmp"}, "--screenshot writes .png or .jpg, got \"shot.bmp\""},
        {{"--scene", "--headless"}, "--scene needs a value"},
        {{"--scene", "A", "--level", "2"}, "--scene, --level and --level-file exclude each other"},
        {{"--wat"}, "unknown option \"--wat\""},
        {{"--log-level"}, "--log-level needs a value"},
        {{"--log-level", "loud"}, "--log-level expects debug, info, warning or error, got \"loud\""},
        {{"--log-level", "DEBUG"}, "--log-level expects debug, info, warning or error, got \"DEBUG\""},
    };
    for (const auto& row : rows) {
        // Declared inside the loop so that text left by an earlier row cannot satisfy this one.
        std::string error;
        EXPECT_FALSE(CommandLine::parse(row.args, error));
        EXPECT_EQ(error, row.error);
    }
}

}  // namespace
