/*
 * Checks the text format of input scripts: how lines become events, how those are ordered, and
 * what is reported when a line is wrong. Parsing gives either a timeline or an error text, so
 * tests on good input assert the result before using it, and tests on bad input compare the
 * complete message. Events are validated in frame order rather than in line order, which matters
 * for pointer lines, since a move or an up needs a pointer that is already down. Loading from disk
 * adds the file's path to the same messages.
 */
#include "engine/input/InputTimeline.hpp"
#include "support/ParamName.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using namespace engine;
using Kind = InputEvent::Kind;

InputEvent keyEvent(int frame, Kind kind, Key key) {
    InputEvent e;
    e.frame = frame;
    e.kind = kind;
    e.key = key;
    return e;
}

// A pointer of -1 stands for a line that names no id, as opposed to id 0, which the script can
// write out.
InputEvent pointerEvent(int frame, Kind kind, float x, float y, int pointer = -1) {
    InputEvent e;
    e.frame = frame;
    e.kind = kind;
    e.position = {x, y};
    e.pointer = pointer;
    return e;
}

TEST(InputTimeline, ReadsEveryKindOfLine) {
    // The odd spacing is deliberate: indentation, tabs, a trailing comment, a Windows line ending
    // and a last line without a newline must all be accepted.
    const char* text =
        "# a run through the first room\n"
        "\n"
        "0 press Right\n"
        "   12\trelease   Right   # trailing comment\r\n"
        "12 press LeftShift\n"
        "30 tap 640 360\n"
        "31 down 100.5 620\n"
        "32 move 110 -4.25\n"
        "33 up 110 600 0\n"
        "40 press Digit7";
    std::string error;
    auto timeline = InputTimeline::parse(text, "run.txt", error);
    ASSERT_TRUE(timeline) << error;
    std::vector<InputEvent> expected = {
        keyEvent(0, Kind::Press, Key::Right),
        keyEvent(12, Kind::Release, Key::Right),
        keyEvent(12, Kind::Press, Key::LeftShift),
        pointerEvent(30, Kind::Tap, 640, 360),
        pointerEvent(31, Kind::Down, 100.5f, 620),
        pointerEvent(32, Kind::Move, 110, -4.25f),
        pointerEvent(33, Kind::Up, 110, 600, 0),
        keyEvent(40, Kind::Press, Key::Digit7),
    };
    EXPECT_EQ(timeline->events(), expected);
}

// The order within a frame carries meaning: a press followed by a release is a short tap, while
// the reverse leaves the key held. A sort that is not stable could swap the two.
TEST(InputTimeline, SortsByFrameKeepingTheOrderWithinAFrame) {
    std::string error;
    auto timeline = InputTimeline::parse("5 press A\n2 press B\n5 release A\n2 release B\n", "t", error);
    ASSERT_TRUE(timeline) << error;
    std::vector<InputEvent> expected = {keyEvent(2, Kind::Press, Key::B), keyEvent(2, Kind::Release, Key::B),
                                        keyEvent(5, Kind::Press, Key::A), keyEvent(5, Kind::Release, Key::A)};
    EXPECT_EQ(timeline->events(), expected);
}

// A script and the complete error text it must produce, including file name and line.
struct BadLine {
    const char* text;
    const char* error;
};

class InputTimelineErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(InputTimelineErrors, NameTheFileAndLine) {
    std::string error;
    EXPECT_FALSE(InputTimeline::parse(GetParam().text, "run.txt", error));
    EXPECT_EQ(error, GetParam().error);
}

// 99999999999 does not fit a 32-bit int and is reported like any other bad number. A tap leaves no
// pointer down, so a move after it fails. Bad lines do not stop the parser: the last row expects
// two messages joined by a newline. Test names are built from the error texts and gtest wants them
// unique, so give a new row a message of its own.
INSTANTIATE_TEST_SUITE_P(
    Table, InputTimelineErrors,
    ::testing::Values(
        BadLine{"0 press Space\n\n# fine so far\n12 press Spce\n", "run.txt:4: unknown key \"Spce\""},
        BadLine{"3 press space", "run.txt:1: unknown key \"space\" (did you mean \"Space\"?)"},
        BadLine{"x1 press A", "run.txt:1: expected a frame number, got \"x1\""},
        BadLine{"1.5 press A", "run.txt:1: expected a frame number, got \"1.5\""},
        BadLine{"-1 press A", "run.txt:1: frame numbers count from 0, got \"-1\""},
        BadLine{"99999999999 press A", "run.txt:1: expected a frame number, got \"99999999999\""},
        BadLine{"7", "run.txt:1: expected an event after the frame number"},
        BadLine{"7 pres A", "run.txt:1: unknown event \"pres\" (expected press, release, tap, down, move or up)"},
        BadLine{"7 press", "run.txt:1: expected a key name after \"press\""},
        BadLine{"7 release None", "run.txt:1: \"None\" is not a key that can be pressed"},
        BadLine{"7 press A B", "run.txt:1: unexpected \"B\" at the end of the line"},
        BadLine{"7 tap 10", "run.txt:1: expected two coordinates after \"tap\""},
        BadLine{"7 down 10 abc", "run.txt:1: expected a number, got \"abc\""},
        BadLine{"7 tap 10 nan", "run.txt:1: expected a number, got \"nan\""},
        BadLine{"7 tap 10 20 0", "run.txt:1: unexpected \"0\" at the end of the line"},
        BadLine{"7 down 1 2\n8 up 1 2 x", "run.txt:2: expected a pointer id, got \"x\""},
        BadLine{"7 up 1 2", "run.txt:1: \"up\" but no pointer is down"},
        BadLine{"7 tap 1 2\n8 move 1 2", "run.txt:2: \"move\" but no pointer is down"},
        BadLine{"7 down 1 2\n8 up 1 2 1", "run.txt:2: \"up\" but pointer 1 is not down"},
        // Checked in frame order: the up of frame 5 comes before the down of frame 9.
        BadLine{"9 down 1 2\n5 up 1 2", "run.txt:2: \"up\" but no pointer is down"},
        BadLine{"1 press Q\n2 press Qq\n3 zap 1 1", "run.txt:2: unknown key \"Qq\"\nrun.txt:3: unknown event \"zap\" (expected press, release, tap, down, move or up)"}),
    [](const auto& info) { return testsupport::paramName(info.param.error); });

// There is no line to blame when the file itself is missing, so the path is followed directly by
// the reason.
TEST(InputTimeline, LoadNamesAMissingFile) {
    std::string error;
    EXPECT_FALSE(InputTimeline::load("/nonexistent/run.txt", error));
    EXPECT_EQ(error, "/nonexistent/run.txt: no such file");
}

TEST(InputTimeline, LoadReadsTheFileAndNamesItInErrors) {
    auto file = std::filesystem::temp_directory_path() / ("duskrunner-timeline-" + std::to_string(::getpid()) + ".txt");
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before it is loaded.
    std::ofstream(file) << "0 press A\n1 press Nope\n";
    std::string error;
    EXPECT_FALSE(InputTimeline::load(file, error));
    EXPECT_EQ(error, file.string() + ":2: unknown key \"Nope\"");
    // Opening for output empties the file first, so the bad line from before is gone.
    std::ofstream(file) << "0 press A\n1 release A\n";
    auto timeline = InputTimeline::load(file, error);
    ASSERT_TRUE(timeline) << error;
    EXPECT_EQ(timeline->events().size(), 2u);
    std::filesystem::remove(file);
}

}  // namespace
