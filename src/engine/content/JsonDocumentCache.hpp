#pragma once
// Scenes and templates parsed once per process: a later level start reuses the documents of the files
// it read before. A file whose text changed since is parsed again, so edited content is never stale.
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class JsonDocumentCache {
public:
    // The parsed document of `file`, read as readJsonFile does; a failure throws its ContentError and
    // is not kept.
    static std::shared_ptr<const nlohmann::json> read(const std::filesystem::path& file, const std::string& display);
    // Forgets every document; the next read parses afresh (documents in use live on).
    static void clear();
};

}  // namespace engine
