#pragma once
// Checks that `--check-content` runs over every asset folder. Each subsystem that reads content files
// (sprites, animations, sounds, music, ...) registers one from its source with DUSK_ASSET_CHECK; a
// check appends one line per problem, naming the file and JSON path.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.hpp"

namespace engine {

using AssetCheck = std::function<void(std::vector<std::string>& errors)>;

struct AssetChecks {
    static bool add(const char* name, AssetCheck check);
    static void runAll(std::vector<std::string>& errors);
};

}  // namespace engine

#define DUSK_ASSET_CHECK(name, fn) \
    static const bool DUSK_CONCAT(dusk_asset_check_, __LINE__) = ::engine::AssetChecks::add(name, fn)
