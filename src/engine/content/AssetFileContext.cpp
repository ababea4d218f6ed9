/*
 * Checks the shape of asset JSON and turns a failure into a ContentError with the file and the
 * path walked so far. That path is path_, which at extends around nested reads, so fail has to be
 * called inside the at of the value it blames.
 */
#include "engine/content/AssetFileContext.hpp"

#include "engine/content/ContentError.hpp"
#include "engine/content/ProjectSettings.hpp"

namespace engine {

bool isSafeAssetName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view segment = name.substr(start, end - start);
        // Whole segments are compared, so "a..b" passes while "a/../b" does not.
        if (segment.empty() || segment == "." || segment == "..") return false;
        // After the last segment this passes the end and stops the loop: "A/B" visits 0 and 2,
        // then leaves with 4.
        start = end + 1;
    }
    return true;
}

void AssetFileContext::expectObject(const nlohmann::json& v) {
    if (!v.is_object()) fail(std::string("expected an object, got ") + v.type_name());
}

void AssetFileContext::expectObject(const nlohmann::json& v, std::initializer_list<std::string_view> known) {
    expectObject(v);
    for (const auto& [key, value] : v.items()) {
        bool listed = false;
        for (std::string_view k : known) listed = listed || k == key;
        if (listed) continue;
        std::string names;
        for (std::string_view k : known) names += (names.empty() ? "" : ", ") + std::string(k);
        // The key joins the path first, so the error points at the unknown key itself.
        at(key, [&] { fail("unknown key (expected one of: " + names + ")"); });
    }
}

void AssetFileContext::expectArray(const nlohmann::json& v) {
    if (!v.is_array()) fail(std::string("expected an array, got ") + v.type_name());
}

void AssetFileContext::fail(const std::string& message) {
    std::string path;
    for (const auto& segment : path_) path += "/" + segment;
    throw ContentError(file_, path, message);
}

void AssetFileContext::resolveObject(const nlohmann::json&, std::function<void(SceneObject&)>) {
    fail("object references are not allowed in this file");
}

const ProjectSettings& AssetFileContext::project() const { return ProjectSettings::active(); }

}  // namespace engine
