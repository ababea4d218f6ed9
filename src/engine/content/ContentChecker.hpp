#pragma once
// `duskrunner --check-content`: loads project data, every scene, template and level, and every
// asset folder, and applies the registered rules. Nothing is woken: objects are built as prototypes
// in an engine of the checker's own.
#include <string>
#include <vector>

namespace engine {

struct ContentChecker {
    // Every problem found, one line each; empty when the content is sound.
    static std::vector<std::string> run();
};

}  // namespace engine
