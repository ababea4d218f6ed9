/*
 * Builds templates into prototypes and keeps the result per key, failures included. loadOrThrow
 * answers from the map or resolves the path and calls build; load wraps it, logging the error in
 * place of throwing. A template may load others while it is built, so build can be re-entered, and
 * loading_ holds the chain of keys under construction for the cycle and depth checks. The map's
 * nodes do not move, so entry references survive the nested inserts.
 */
#include "engine/content/Resources.hpp"

#include "engine/content/Assets.hpp"
#include "engine/content/ContentBuilder.hpp"
#include "engine/content/ContentError.hpp"
#include "engine/content/JsonDocumentCache.hpp"
#include "engine/content/JsonFile.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

namespace engine {

Resources& Resources::of(Engine& engine) {
    if (auto* r = engine.system<Resources>()) return *r;
    return engine.addSystem<Resources>(engine);
}

std::optional<std::filesystem::path> Resources::resolve(std::string_view path) {
    // Refuses any path that contains "..", even inside a name, and any that starts with a slash.
    if (path.empty() || path.find("..") != std::string_view::npos || path.front() == '/') return std::nullopt;
    for (const char* folder : {"Templates", "Resources"}) {
        auto file = assetRoot() / folder / (std::string(path) + ".json");
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

int32_t Resources::identity(std::string_view path) {
    // FNV-1a: stable across runs and builds, unlike std::hash.
    uint32_t h = 2166136261u;
    for (unsigned char c : path) {
        h ^= c;
        h *= 16777619u;
    }
    // Dropping the top bit keeps the identity non-negative.
    return static_cast<int32_t>(h & 0x7fffffffu);
}

std::optional<int32_t> Resources::identityOf(const SceneObject& prototype) const {
    for (const auto& [key, entry] : entries_)
        if (entry.prototype.get() == &prototype) return identity(key);
    return std::nullopt;
}

const std::string* Resources::errorFor(std::string_view path) const {
    auto it = entries_.find(path);
    return it != entries_.end() && !it->second.error.empty() ? &it->second.error : nullptr;
}

SceneObject& Resources::loadOrThrow(std::string_view path, bool complete) {
    std::string key(path);
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        if (SceneObject* p = it->second.prototype.get()) {
            // A reference to a template still being built is fine; an instance of one is a cycle.
            if (it->second.loading && complete) {
                std::string chain;
                for (const auto& step : loading_) chain += step + " -> ";
                throw ContentError(key, "", "template cycle: " + chain + key);
            }
            return *p;
        }
        // A recorded failure is repeated without reading the file again. An entry with neither
        // prototype nor error goes on to be built.
        if (!it->second.error.empty()) throw ContentError(key, "", it->second.error);
    }
    // Not recorded for this key, which may still load through a shorter chain.
    if (loading_.size() >= ContentBuilder::kMaxNesting)
        throw ContentError(key, "", "templates nested deeper than " + std::to_string(ContentBuilder::kMaxNesting) +
                                        " levels (from " + loading_.front() + ")");
    auto file = resolve(key);
    if (!file) {
        entries_[key].error = "no template file Templates/" + key + ".json or Resources/" + key + ".json";
        throw ContentError(key, "", entries_[key].error);
    }
    return build(key, *file);
}

SceneObject& Resources::build(const std::string& key, const std::filesystem::path& file) {
    Entry& entry = entries_[key];
    std::string display = displayName(file);
    // The object is named after the last part of the key: "Enemies/Slime" gives "Slime".
    SceneObject& root = engine_.createObject(std::filesystem::path(key).filename().string(), nullptr,
                                             &engine_.templateScene());
    // Set before the build so that references back to this template, from itself or from nested
    // ones, find the prototype; loading tells such a half-built one apart.
    entry.prototype = &root;
    entry.loading = true;
    loading_.push_back(key);
    ContentBuilder builder(engine_, *this, display, engine_.templateScene());
    try {
        builder.buildTemplate(*JsonDocumentCache::read(file, display), root);
    } catch (const ContentError& e) {
        loading_.pop_back();
        // Takes down what was built before the error, then clears the prototype and keeps the
        // message for later calls.
        for (SceneObject* built : builder.built()) engine_.Destroy(built);
        Entry& failed = entries_[key];
        failed.prototype = nullptr;
        failed.loading = false;
        failed.error = e.what();
        throw;
    }
    loading_.pop_back();
    Entry& done = entries_[key];
    done.loading = false;
    return root;
}

Ref<SceneObject> Resources::load(std::string_view path) {
    // Asked before the attempt, because the attempt itself records the error.
    bool knownFailure = errorFor(path) != nullptr;
    try {
        return &loadOrThrow(path);
    } catch (const ContentError& e) {
        if (!knownFailure) Log::error(e.what());
    }
    return {};
}

std::string Resources::fileKey(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    return (ec ? file : absolute).generic_string();
}

Ref<SceneObject> Resources::loadFile(const std::filesystem::path& file) {
    std::string key = fileKey(file);
    auto it = entries_.find(key);
    // After an earlier failure this prototype is empty, so the caller gets an empty handle with no
    // second log line.
    if (it != entries_.end()) return it->second.prototype;
    try {
        return &build(key, file);
    } catch (const ContentError& e) {
        Log::error(e.what());
    }
    return {};
}

}  // namespace engine
