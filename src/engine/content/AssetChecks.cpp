/*
 * Collects content checks and runs them in the order they were added, all appending to one error
 * list.
 */
#include "engine/content/AssetChecks.hpp"

#include <utility>

namespace engine {
namespace {
std::vector<std::pair<std::string, AssetCheck>>& checks() {
    // Built on first use, since checks register during static initialisation.
    static std::vector<std::pair<std::string, AssetCheck>> list;
    return list;
}
}  // namespace

bool AssetChecks::add(const char* name, AssetCheck check) {
    checks().emplace_back(name, std::move(check));
    return true;
}

void AssetChecks::runAll(std::vector<std::string>& errors) {
    for (auto& [name, check] : checks()) check(errors);
}

}  // namespace engine
