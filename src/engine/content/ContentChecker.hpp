#pragma once
// `duskrunner --check-content`: loads project data, every scene, template and level, and every
// asset folder, and applies the registered rules. Nothing is woken: objects are built as prototypes
// in an engine of the checker's own.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct ContentChecker {
    // Every problem found, one line each; empty when the content is sound.
    static std::vector<std::string> run();
    // The same rules for one level map read from a file (--level-file) and for one scene of the
    // build list (--scene). A scene not in the list is left to the loader to report.
    static std::vector<std::string> checkLevelFile(const std::filesystem::path& file);
    static std::vector<std::string> checkScene(const std::string& name);
};

}  // namespace engine
