#pragma once
// A throw-away asset folder for tests that read content files: files are written under a fresh
// temp directory, which is the asset root while this object lives.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/Assets.hpp"
#include "engine/content/ProjectSettings.hpp"

namespace testsupport {

class TempAssetRoot {
public:
    TempAssetRoot() : previous_(engine::assetRoot()) {
        // Project data comes from the real folder, read before the root moves.
        engine::ProjectSettings::defaults();
        std::string name = (std::filesystem::temp_directory_path() / "dusk-assets-XXXXXX").string();
        if (mkdtemp(name.data())) dir_ = name;
        engine::setAssetRoot(dir_);
    }
    ~TempAssetRoot() {
        engine::setAssetRoot(previous_);
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    TempAssetRoot(const TempAssetRoot&) = delete;
    TempAssetRoot& operator=(const TempAssetRoot&) = delete;

    // Writes `text` to `relative` (e.g. "Animations/Hero.json"), creating folders.
    std::filesystem::path write(const std::string& relative, const std::string& text) const {
        auto file = dir_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path dir_;
};

}  // namespace testsupport
