#pragma once
// Where content files live: the build's assets/ folder unless a run sets another.
#include <filesystem>

namespace engine {

std::filesystem::path assetRoot();
void setAssetRoot(std::filesystem::path root);

}  // namespace engine
