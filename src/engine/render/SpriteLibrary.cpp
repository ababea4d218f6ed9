/*
 * Turns a sprite name into a parsed, shared sheet, reading the JSON file on the first request and
 * answering later ones from a cache. A name is checked, mapped to a file under Sprites/, read,
 * merged with its base if it is a recolouring, and parsed against the shared palette. A fault in a
 * file becomes an error text stored beside a null sheet, so callers get a message and not an
 * exception. The content check walks the folder and sends each sprite file through the same path.
 */
#include "engine/render/SpriteLibrary.hpp"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/content/AssetChecks.hpp"
#include "engine/content/Assets.hpp"
#include "engine/content/ContentError.hpp"
#include "engine/content/JsonFile.hpp"
#include "engine/render/Palette.hpp"
#include "engine/render/SpriteSheet.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPaletteFile = "palette";

// One cached result: a sheet with an empty error, or a null sheet with the reason it could not be
// loaded.
struct Entry {
    std::shared_ptr<const SpriteSheet> sheet;
    std::string error;
};

bool validName(std::string_view name);

// A recoloured sheet names another sheet and the palette keys it changes:
//   {"recolor": "Player", "palette": {"R": "teal", "W": "navy"}}
// Its frames, pivots and sequences are the other sheet's, so they never drift apart.
nlohmann::json recolored(const nlohmann::json& document, const std::string& display) {
    const auto& base = document["recolor"];
    if (!base.is_string() || !validName(base.get<std::string>()))
        throw ContentError(display, "/recolor", "expected the name of another sprite file");
    const std::string baseDisplay = "Sprites/" + base.get<std::string>() + ".json";
    nlohmann::json out = readJsonFile(assetRoot() / baseDisplay, baseDisplay);
    // One level only: a sheet that names itself, or two that name each other, are refused here and
    // cannot loop.
    if (out.contains("recolor")) throw ContentError(display, "/recolor", baseDisplay + " is itself a recolouring");
    if (auto palette = document.find("palette"); palette != document.end()) {
        if (!palette->is_object()) throw ContentError(display, "/palette", "expected an object");
        // Changes are laid over the base palette key by key. With a base of R, W and o and changes
        // for R and W, o keeps its colour.
        for (auto it = palette->begin(); it != palette->end(); ++it) out["palette"][it.key()] = it.value();
    }
    return out;
}

// Reports failure through the entry and not by throwing ContentError, so the caller can cache a
// broken file like a good one and repeat its message without reading it again.
Entry load(const std::string& name, const fs::path& file) {
    Entry entry;
    std::string paletteError;
    auto palette = Palette::shared(&paletteError);
    if (!palette) {
        entry.error = "sprite \"" + name + "\" needs the shared palette: " + paletteError;
        return entry;
    }
    const std::string display = displayName(file);
    try {
        nlohmann::json document = readJsonFile(file, display);
        if (document.is_object() && document.contains("recolor")) document = recolored(document, display);
        entry.sheet = std::make_shared<const SpriteSheet>(SpriteSheet::parse(document, name, display, *palette));
    } catch (const ContentError& e) {
        entry.error = e.what();
    }
    return entry;
}

bool validName(std::string_view name) { return SpriteLibrary::validName(name); }

}  // namespace

bool SpriteLibrary::validName(std::string_view name) {
    return !name.empty() && name != kPaletteFile && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

std::shared_ptr<const SpriteSheet> SpriteLibrary::sheet(std::string_view name, std::string& error) {
    const std::string sheetName(name);
    // A name from content never reaches the file system unless it is a plain file name.
    if (!validName(name)) {
        error = "\"" + sheetName + "\" is not a sprite name (letters, digits, '_' and '-')";
        return nullptr;
    }
    // Keyed by the full path and not the sprite name, so the same name under another asset root
    // gets an entry of its own.
    static std::map<std::string, Entry, std::less<>> cache;
    const fs::path file = assetRoot() / "Sprites" / (sheetName + ".json");
    auto it = cache.find(file.string());
    if (it == cache.end()) {
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) {
            // Not cached: the file may still be written (the content check reads folders as they are).
            error = "no sprite \"" + sheetName + "\" (Sprites/" + sheetName + ".json)";
            return nullptr;
        }
        it = cache.emplace(file.string(), load(sheetName, file)).first;
    }
    // On success the stored error is empty, so this also clears any text left from an earlier
    // call.
    error = it->second.error;
    return it->second.sheet;
}

void SpriteLibrary::check(std::vector<std::string>& errors) {
    const fs::path folder = assetRoot() / "Sprites";
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return;
    std::string error;
    // Each sheet needs the shared palette, so its failure is reported once here instead of again
    // for each file.
    if (!Palette::shared(&error)) {
        errors.push_back(error);
        return;
    }
    std::vector<fs::path> files;
    for (const auto& item : fs::directory_iterator(folder, ec)) files.push_back(item.path());
    // Directory order is unspecified; sorting keeps the report in the same order from run to run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string display = displayName(file);
        if (fs::is_directory(file, ec)) {
            errors.push_back(display + ": sprite files live directly in Sprites/, not in sub-folders");
            continue;
        }
        if (file.extension() != ".json") continue;
        const std::string name = file.stem().string();
        if (name == kPaletteFile) continue;
        if (!validName(name)) {
            errors.push_back(display + ": a sprite file name uses letters, digits, '_' and '-' only");
            continue;
        }
        // Loads through the cache, so a sheet that passes here is already in memory when the game
        // asks for it.
        if (!sheet(name, error)) errors.push_back(error);
    }
}

DUSK_ASSET_CHECK("sprites", SpriteLibrary::check);

}  // namespace engine
