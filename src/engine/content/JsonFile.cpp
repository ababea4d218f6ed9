#include "engine/content/JsonFile.hpp"

#include "engine/content/Assets.hpp"
#include "engine/content/ContentError.hpp"
#include "engine/core/TextFile.hpp"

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
    std::string why;
    std::optional<std::string> text = readTextFile(file, why);
    if (!text) throw ContentError(display, "", why);
    return parseJsonText(*text, display);
}

std::string displayName(const std::filesystem::path& file) {
    std::error_code ec;
    auto rel = std::filesystem::relative(file, assetRoot(), ec);
    if (ec || rel.empty() || rel.native().starts_with("..")) return file.filename().string();
    return rel.generic_string();
}

}  // namespace engine
