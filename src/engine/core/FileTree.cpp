#include "engine/core/FileTree.hpp"

#include <algorithm>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

FileTree listFiles(const fs::path& root, std::string_view extension) {
    FileTree tree;
    auto problem = [&](const fs::path& where, const std::error_code& ec) {
        tree.problems.push_back(where.string() + ": " + ec.message());
    };
    std::error_code ec;
    const fs::file_status rootStatus = fs::status(root, ec);
    if (rootStatus.type() == fs::file_type::not_found) return tree;
    if (ec) {
        problem(root, ec);
        return tree;
    }
    if (!fs::is_directory(rootStatus)) return tree;

    // An explicit stack of folders, each opened on its own, so one that cannot be read is reported
    // and the others are still walked.
    std::vector<fs::path> folders{root};
    while (!folders.empty()) {
        const fs::path folder = std::move(folders.back());
        folders.pop_back();
        fs::directory_iterator it(folder, ec);
        if (ec) {
            problem(folder, ec);
            continue;
        }
        for (const fs::directory_iterator end; it != end; it.increment(ec)) {
            if (ec) break;  // the folder could not be read on
            const fs::path& path = it->path();
            const fs::file_status own = it->symlink_status(ec);
            if (ec) {
                problem(path, ec);
                continue;
            }
            if (fs::is_directory(own)) {
                folders.push_back(path);
                continue;
            }
            // A link counts as what it points to; a loop or a dangling link is a problem. Links to
            // folders are not followed, so no walk goes round in circles.
            const fs::file_status target = fs::is_symlink(own) ? fs::status(path, ec) : own;
            if (ec || target.type() == fs::file_type::not_found) {
                problem(path, ec ? ec : std::make_error_code(std::errc::no_such_file_or_directory));
                continue;
            }
            if (fs::is_regular_file(target) && (extension.empty() || path.extension() == extension))
                tree.files.push_back(path);
        }
        if (ec) problem(folder, ec);
    }
    std::sort(tree.files.begin(), tree.files.end());
    return tree;
}

bool isRegularFile(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec);
}

}  // namespace engine
