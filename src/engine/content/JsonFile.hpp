#pragma once
// Reads a content file as JSON with comments; a syntax error is a ContentError naming the file.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// `display` is the name errors use (the path relative to the asset folder).
nlohmann::json readJsonFile(const std::filesystem::path& file, const std::string& display);
nlohmann::json parseJsonText(const std::string& text, const std::string& display);
// The path of `file` relative to the asset folder, for messages ("Scenes/Demo.json").
std::string displayName(const std::filesystem::path& file);

}  // namespace engine
