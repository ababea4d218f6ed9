/*
 * Turns a controller name into a shared read-only controller or an error text. load() answers from
 * the cache and fills it through read(), while check() calls read() directly and leaves the cache
 * alone. read() first replaces a variant's document by its base's with sprite names exchanged,
 * then hands it to AnimatorController::read. Problems travel as exceptions up to read(), which
 * turns them into the error string of an Entry.
 */
#include "engine/anim/AnimationLibrary.hpp"

#include <filesystem>
#include <map>

#include "engine/anim/AnimatorController.hpp"
#include "engine/content/AssetFileContext.hpp"
#include "engine/content/AssetChecks.hpp"
#include "engine/content/Assets.hpp"
#include "engine/content/ContentError.hpp"
#include "engine/content/JsonFile.hpp"
#include "engine/core/FileTree.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A null controller means the file failed, and error then says why.
struct Entry {
    std::shared_ptr<const AnimatorController> controller;
    std::string error;
};

// Keyed by file path, so tests that point the asset root elsewhere never see stale entries.
std::map<std::string, Entry, std::less<>>& cache() {
    // A local static is built on the first call, so the cache works even when used during static
    // initialization.
    static std::map<std::string, Entry, std::less<>> entries;
    return entries;
}

// Every sprite name of `sheet` ("Player", "Player/run") moved to `replacement`.
void renameSheet(nlohmann::json& v, const std::string& sheet, const std::string& replacement) {
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        // The added slash keeps "Player2/run" out when the sheet is "Player"; with "Character2" as
        // replacement, "Player/run" becomes "Character2" + "/run".
        if (s == sheet || s.rfind(sheet + "/", 0) == 0) v = replacement + s.substr(sheet.size());
    } else if (v.is_structured()) {
        // Iterating an object yields its values, so clip names, being keys, stay as they are.
        for (auto& item : v) renameSheet(item, sheet, replacement);
    }
}

// A controller that is another one drawn from other sprite sheets:
//   {"variantOf": "Player", "sheets": {"Player": "Character2"}}
nlohmann::json variant(const nlohmann::json& document, const std::string& display) {
    // Needs the key to be present, since a const lookup doesn't create it; read() checks that
    // first.
    const auto& base = document["variantOf"];
    if (!base.is_string() || !isSafeAssetName(base.get<std::string>()))
        throw ContentError(display, "/variantOf", "expected the name of another animator controller");
    const std::string baseDisplay = "Animations/" + base.get<std::string>() + ".json";
    nlohmann::json out = readJsonFile(assetRoot() / baseDisplay, baseDisplay);
    // Only one level is followed, so two files naming each other end in this error.
    if (out.contains("variantOf")) throw ContentError(display, "/variantOf", baseDisplay + " is itself a variant");
    const auto sheets = document.find("sheets");
    if (sheets == document.end() || !sheets->is_object()) throw ContentError(display, "/sheets", "expected an object");
    for (auto it = sheets->begin(); it != sheets->end(); ++it) {
        if (!it.value().is_string()) throw ContentError(display, "/sheets/" + it.key(), "expected a sprite name");
        // Renaming is confined to the clips; parameters, states and transitions are the base's.
        if (auto clips = out.find("clips"); clips != out.end()) renameSheet(*clips, it.key(), it.value().get<std::string>());
    }
    return out;
}

Entry read(const fs::path& file, std::string name) {
    const std::string display = displayName(file);
    try {
        AssetFileContext ctx(display);
        nlohmann::json document = readJsonFile(file, display);
        if (document.is_object() && document.contains("variantOf")) document = variant(document, display);
        return {std::make_shared<const AnimatorController>(AnimatorController::read(document, std::move(name), ctx)), {}};
    } catch (const ContentError& e) {
        // Passed on unchanged, while the handler below puts the file's name in front.
        return {nullptr, e.what()};
    } catch (const std::exception& e) {
        return {nullptr, display + ": " + e.what()};
    }
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimationLibrary::load(std::string_view name, std::string& error) {
    if (!isSafeAssetName(name)) {
        error = '"' + std::string(name) + "\" is not an animator controller name";
        return nullptr;
    }
    const fs::path file = assetRoot() / "Animations" / (std::string(name) + ".json");
    const std::string key = file.string();
    auto it = cache().find(key);
    if (it == cache().end()) {
        Entry entry;
        std::error_code ec;
        // The error_code overload reports a file system failure as false instead of throwing.
        if (fs::is_regular_file(file, ec)) entry = read(file, std::string(name));
        else entry.error = "no animator controller \"" + std::string(name) + "\" (" + displayName(file) + ")";
        it = cache().emplace(key, std::move(entry)).first;
    }
    // Assigned on success too, which clears text left by the caller's previous load.
    error = it->second.error;
    return it->second.controller;
}

void AnimationLibrary::check(std::vector<std::string>& errors) {
    const fs::path root = assetRoot() / "Animations";
    FileTree tree = listFiles(root, ".json");
    errors.insert(errors.end(), tree.problems.begin(), tree.problems.end());
    for (const fs::path& file : tree.files) {
        // Rebuilds the name load() would be given: Enemies/Slime.json under the root becomes
        // "Enemies/Slime".
        std::string name = file.lexically_relative(root).replace_extension().generic_string();
        Entry entry = read(file, name);
        if (!entry.controller) errors.push_back(entry.error);
    }
}

DUSK_ASSET_CHECK("animations", AnimationLibrary::check);

}  // namespace engine
