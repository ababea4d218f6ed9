#pragma once
// A throwaway asset folder for content tests: files are written under a fresh temporary directory
// that becomes the asset root for the fixture's lifetime (project data stays the real one).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/content/Assets.hpp"

namespace testsupport {

class TempAssets {
public:
    TempAssets() : previous_(engine::assetRoot()) {
        root_ = std::filesystem::temp_directory_path() /
                ("duskrunner-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        engine::setAssetRoot(root_);
    }
    ~TempAssets() {
        engine::setAssetRoot(previous_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    void write(const std::string& relative, const std::string& text) const {
        auto file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    const std::filesystem::path& root() const { return root_; }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path previous_;
    std::filesystem::path root_;
};

}  // namespace testsupport
