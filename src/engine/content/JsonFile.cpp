#include "engine/content/JsonFile.hpp"

#include <fstream>
#include <sstream>

#include "engine/content/Assets.hpp"
#include "engine/content/ContentError.hpp"

namespace engine {

nlohmann::json parseJsonText(const std::string& text, const std::string& display) {
    try {
        return nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const nlohmann::json::exception& e) {  // parse errors and number overflow alike
        // e.what() carries the line and column of the fault.
        std::string what = e.what();
        auto colon = what.find("] ");
        throw ContentError(display, "", "bad JSON: " + (colon == std::string::npos ? what : what.substr(colon + 2)));
    }
}

nlohmann::json readJsonFile(const std::filesystem::path& file, const std::string& display) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(display, "", "cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return parseJsonText(text.str(), display);
}

std::string displayName(const std::filesystem::path& file) {
    std::error_code ec;
    auto rel = std::filesystem::relative(file, assetRoot(), ec);
    if (ec || rel.empty() || rel.native().starts_with("..")) return file.filename().string();
    return rel.generic_string();
}

}  // namespace engine
