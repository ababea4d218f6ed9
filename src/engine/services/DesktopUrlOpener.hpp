#pragma once
// Opening an address on a desktop: the desktop's handler for it (SDL_OpenURL, which asks xdg-open
// on Linux), or with url.mode "log" a line in opened_urls.txt in the save directory. Addresses that
// UrlOpener::safe refuses are logged and not opened.
#include <filesystem>
#include <optional>

#include "engine/services/ServicesConfig.hpp"
#include "engine/services/UrlOpener.hpp"

namespace engine {

class DesktopUrlOpener final : public UrlOpener {
public:
    DesktopUrlOpener(const ServicesConfig& config, std::optional<std::filesystem::path> saveDir)
        : mode_(config.urlMode), saveDir_(std::move(saveDir)) {}
    void open(const std::string& url) override;

private:
    ServicesConfig::UrlMode mode_;
    std::optional<std::filesystem::path> saveDir_;
};

}  // namespace engine
