/*
 * Loads the shared colours from JSON and keeps each folder's outcome, good or bad, for the life of
 * the process. shared() locates the file and caches the result, parse() checks the document
 * strictly, and find() looks up one key.
 */
#include "engine/render/Palette.hpp"

#include <map>

#include "engine/content/Assets.hpp"
#include "engine/content/ContentError.hpp"
#include "engine/content/JsonFile.hpp"

namespace engine {

Palette Palette::parse(const nlohmann::json& document, const std::string& display) {
    if (!document.is_object() || !document.contains("colors") || !document["colors"].is_object())
        throw ContentError(display, "", "expected {\"colors\": {\"name\": \"#rrggbbaa\", ...}}");
    // A misspelt top-level key is reported rather than silently ignored.
    for (const auto& [key, value] : document.items())
        if (key != "colors") throw ContentError(display, "/" + key, "unknown key");
    Palette palette;
    for (const auto& [key, value] : document["colors"].items()) {
        Color c;
        if (!value.is_string() || !Color::parse(value.get_ref<const std::string&>().c_str(), c))
            throw ContentError(display, "/colors/" + key, "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        palette.colors_[key] = c;
    }
    return palette;
}

std::shared_ptr<const Palette> Palette::shared(std::string* error) {
    struct Entry {
        std::shared_ptr<const Palette> palette;
        std::string error;
    };
    // Keyed by asset folder, as tests may point the engine at another one.
    static std::map<std::string, Entry> cache;
    const auto file = assetRoot() / "Sprites" / "palette.json";
    // The entry exists before the file is read, so a failed load is remembered too: later calls
    // return the same null palette and message without touching the file again.
    auto [it, inserted] = cache.try_emplace(file.string());
    if (inserted) {
        try {
            it->second.palette = std::make_shared<const Palette>(parse(readJsonFile(file, displayName(file)), displayName(file)));
        } catch (const ContentError& e) {
            it->second.error = e.what();
        }
    }
    // After a good load this empties the caller's string, since the stored error is empty.
    if (error) *error = it->second.error;
    return it->second.palette;
}

// The result points into the map, so it must not outlive the palette.
const Color* Palette::find(std::string_view key) const {
    auto it = colors_.find(key);
    return it == colors_.end() ? nullptr : &it->second;
}

}  // namespace engine
