#include "engine/content/Assets.hpp"

namespace engine {
namespace {
std::filesystem::path& root() {
    static std::filesystem::path path = DUSKRUNNER_ASSET_DIR;
    return path;
}
}  // namespace

std::filesystem::path assetRoot() { return root(); }
void setAssetRoot(std::filesystem::path r) { root() = std::move(r); }

}  // namespace engine
