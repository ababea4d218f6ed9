#pragma once
// Where content files live: the build's assets/ folder unless a run sets another.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

std::filesystem::path assetRoot();
void setAssetRoot(std::filesystem::path root);

// The asset folder of a run: `given` (--assets), else $DUSKRUNNER_ASSETS, else assets/ or
// ../share/duskrunner/assets next to the executable, else the source tree's. A folder counts when
// it holds project.json. Nothing, with `error` naming every place looked at, when none does.
std::optional<std::filesystem::path> locateAssets(const std::optional<std::string>& given, std::string& error);

}  // namespace engine
