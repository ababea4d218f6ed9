/*
 * Keeps one process-wide asset folder and searches for the folder a run should use. The two halves
 * are separate: locateAssets() only returns a path, and assetRoot() keeps its old value until a
 * caller passes a new one to setAssetRoot(). The search stops at the first folder that qualifies.
 */
#include "engine/content/Assets.hpp"

#include <cstdlib>
#include <vector>

namespace engine {
namespace {
std::filesystem::path& root() {
    static std::filesystem::path path = DUSKRUNNER_ASSET_DIR;
    return path;
}
}  // namespace

std::filesystem::path assetRoot() { return root(); }
void setAssetRoot(std::filesystem::path r) { root() = std::move(r); }

std::optional<std::filesystem::path> locateAssets(const std::optional<std::string>& given, std::string& error) {
    namespace fs = std::filesystem;
    auto usable = [](const fs::path& dir) {
        // With an error_code, an unreadable or absent folder gives false instead of throwing.
        std::error_code ec;
        return fs::is_regular_file(dir / "project.json", ec);
    };
    // An explicit choice is never passed over for another folder.
    if (given) {
        if (usable(*given)) return fs::path(*given);
        error = "--assets " + *given + ": no project.json there";
        return std::nullopt;
    }
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("DUSKRUNNER_ASSETS"); env && *env) {
        if (usable(env)) return fs::path(env);
        error = "DUSKRUNNER_ASSETS=" + std::string(env) + ": no project.json there";
        return std::nullopt;
    }
    std::vector<fs::path> candidates;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // If the link cannot be read, only the compiled-in folder is tried.
    if (!ec) {
        candidates.push_back(exe.parent_path() / "assets");
        // For /usr/bin/game this gives /usr/share/duskrunner/assets.
        candidates.push_back((exe.parent_path() / "../share/duskrunner/assets").lexically_normal());
    }
    candidates.push_back(DUSKRUNNER_ASSET_DIR);
    for (const fs::path& dir : candidates)
        if (usable(dir)) return dir;
    error = "no asset folder (one with project.json) found; looked in";
    for (const fs::path& dir : candidates) error += " " + dir.string();
    error += "; give one with --assets DIR or DUSKRUNNER_ASSETS";
    return std::nullopt;
}

}  // namespace engine
