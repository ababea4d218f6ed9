#pragma once
// Walks the asset folders without letting a std::filesystem exception out: a symbolic-link loop, a
// folder that cannot be read or a file that vanishes mid-walk becomes a problem to report, and the
// walk goes on with the rest.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct FileTree {
    std::vector<std::filesystem::path> files;  // regular files, sorted
    std::vector<std::string> problems;         // "<path>: <why>", one for each place the walk could not go
};

// Every regular file under `root` ending in `extension` (any when empty). A missing root is no
// problem (an optional folder); symbolic links to folders are not followed.
FileTree listFiles(const std::filesystem::path& root, std::string_view extension = {});

// False, never an exception, when `file` is missing, not a regular file or cannot be looked at.
bool isRegularFile(const std::filesystem::path& file);

}  // namespace engine
