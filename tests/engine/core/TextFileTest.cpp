// Files from outside are read only when they are regular files of a sane size.
#include "engine/core/TextFile.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace engine {
namespace {

TEST(TextFile, RefusesWhatIsNotASmallRegularFile) {
    // The process id in the name keeps two runs on one machine from sharing a directory.
    const auto dir = std::filesystem::temp_directory_path() / ("duskrunner-textfile-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "ok.txt") << "hello";
    // A plain open of a fifo for reading blocks until a writer comes, so a reader that skipped the
    // file type check would hang here instead of failing.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    std::ofstream(dir / "huge.json").put(' ');
    // One byte over the limit is the smallest size that has to be refused.
    std::filesystem::resize_file(dir / "huge.json", kMaxTextFileBytes + 1);  // sparse: no disk used

    const struct {
        std::filesystem::path file;
        const char* why;
    } rows[] = {
        {dir / "missing.txt", "no such file"},
        {dir, "not a regular file"},
        {dir / "fifo", "not a regular file"},
        {"/dev/null", "not a regular file"},
        {dir / "huge.json", "larger than 16 MB; not read"},
    };
    for (const auto& row : rows) {
        // Declared inside the loop so that a reason left by the previous row cannot satisfy this
        // one.
        std::string why;
        EXPECT_FALSE(readTextFile(row.file, why)) << row.file;
        EXPECT_EQ(why, row.why) << row.file;
    }
    std::string why;
    EXPECT_EQ(readTextFile(dir / "ok.txt", why), "hello");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
