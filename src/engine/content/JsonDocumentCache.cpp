/*
 * Serves parsed JSON documents from a process-wide map keyed by file path. Each read still loads
 * the file's text and compares it with the kept text, so what a hit saves is the parse, not the
 * disk read.
 */
#include "engine/content/JsonDocumentCache.hpp"

#include <unordered_map>

#include "engine/content/ContentError.hpp"
#include "engine/content/JsonFile.hpp"
#include "engine/core/TextFile.hpp"

namespace engine {

namespace {

struct Entry {
    std::string text;
    std::shared_ptr<const nlohmann::json> document;
};

// Content is loaded on the main thread only, as the clip library is.
std::unordered_map<std::string, Entry>& documents() {
    static std::unordered_map<std::string, Entry> kept;
    return kept;
}

}  // namespace

std::shared_ptr<const nlohmann::json> JsonDocumentCache::read(const std::filesystem::path& file,
                                                               const std::string& display) {
    std::string why;
    std::optional<std::string> text = readTextFile(file, why);
    auto& kept = documents();
    if (!text) {
        // A file that can no longer be read loses its old entry too.
        kept.erase(file.string());
        throw ContentError(display, "", why);
    }
    auto it = kept.find(file.string());
    if (it != kept.end() && it->second.text == *text) return it->second.document;
    // Erased before parsing, so a parse that throws leaves no entry behind.
    if (it != kept.end()) kept.erase(it);
    auto document = std::make_shared<const nlohmann::json>(parseJsonText(*text, display));
    kept[file.string()] = Entry{std::move(*text), document};
    return document;
}

void JsonDocumentCache::clear() { documents().clear(); }

}  // namespace engine
