// Asset folders are walked without a filesystem exception getting out: links that loop or dangle
// and folders that cannot be read are reported, and the rest is still found.
#include "engine/core/FileTree.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/content/ContentChecker.hpp"
#include "support/TempAssetRoot.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

bool anyHas(const std::vector<std::string>& lines, const std::string& a, const std::string& b) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(a) != std::string::npos && line.find(b) != std::string::npos;
    });
}

// Hostile entries beside good files under `dir`. A folder without permissions stops only other
// users than root, so that row is checked only when the tests do not run as root.
void plantHostileEntries(const fs::path& dir) {
    fs::create_directory_symlink(dir, dir / "up");  // a link back up: not followed
    fs::create_symlink("loop.json", dir / "loop.json");
    fs::create_symlink("missing.json", dir / "dangling.json");
    fs::create_directories(dir / "locked");
    std::ofstream(dir / "locked" / "hidden.json") << "{}";
    fs::permissions(dir / "locked", fs::perms::none);
}

TEST(FileTree, ReportsLoopsDanglingLinksAndUnreadableFoldersAndListsTheRest) {
    testsupport::TempAssetRoot root;
    root.write("Templates/a.json", "{}");
    root.write("Templates/deep/b.json", "{}");
    root.write("Templates/notes.txt", "");
    plantHostileEntries(root.dir() / "Templates");

    const FileTree tree = listFiles(root.dir() / "Templates", ".json");
    std::vector<fs::path> expected{root.dir() / "Templates/a.json", root.dir() / "Templates/deep/b.json"};
    if (::geteuid() == 0) expected.push_back(root.dir() / "Templates/locked/hidden.json");
    EXPECT_EQ(tree.files, expected);
    EXPECT_TRUE(anyHas(tree.problems, "loop.json", "symbolic links"));
    EXPECT_TRUE(anyHas(tree.problems, "dangling.json", "No such file"));
    if (::geteuid() != 0) {
        EXPECT_TRUE(anyHas(tree.problems, "locked", "Permission denied"));
    }
    EXPECT_EQ(tree.problems.size(), ::geteuid() == 0 ? 2u : 3u);

    EXPECT_TRUE(listFiles(root.dir() / "Nowhere").problems.empty()) << "a missing folder is no problem";
    EXPECT_FALSE(isRegularFile(root.dir() / "Templates/loop.json"));
    fs::permissions(root.dir() / "Templates/locked", fs::perms::owner_all);
}

// The same entries in every folder the content checker walks are content errors, not a crash.
TEST(FileTree, TheContentCheckerReportsHostileEntriesInEachAssetFolder) {
    testsupport::TempAssetRoot root;
    fs::copy_file(fs::path(DUSKRUNNER_ASSET_DIR) / "project.json", root.dir() / "project.json");
    const char* folders[] = {"Scenes", "Templates", "Resources", "Animations", "Sounds", "Music"};
    for (const char* folder : folders) {
        fs::create_directories(root.dir() / folder);
        plantHostileEntries(root.dir() / folder);
    }
    const std::vector<std::string> errors = ContentChecker::run();
    for (const char* folder : folders) {
        SCOPED_TRACE(folder);
        EXPECT_TRUE(anyHas(errors, std::string(folder) + "/loop.json", "symbolic links"));
        EXPECT_TRUE(anyHas(errors, std::string(folder) + "/dangling.json", "No such file"));
        fs::permissions(root.dir() / folder / "locked", fs::perms::owner_all);
    }
}

}  // namespace
}  // namespace engine
