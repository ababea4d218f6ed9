#pragma once
// Templates by path: "Enemies/Slime" names assets/Templates/Enemies/Slime.json, or, failing that,
// assets/Resources/Enemies/Slime.json (what game code loads at run time by resource path). Each path
// is loaded once into one prototype (a root object of the template scene) that clones are made from.
// Each template has a stable identity number, a hash of its path, that survives restarts.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

class Engine;
class SceneObject;

class Resources : public EngineSystem {
public:
    explicit Resources(Engine& engine) : engine_(engine) {}
    static Resources& of(Engine& engine);

    // The prototype, or an empty handle after logging the content error (logged once per path).
    Ref<SceneObject> load(std::string_view path);
    // As load, but a failure throws the ContentError (used while building other content). With
    // `complete` false a template that is still being built may be returned (a reference to it).
    SceneObject& loadOrThrow(std::string_view path, bool complete = true);
    // A template read from an explicit file, cached under fileKey(file).
    Ref<SceneObject> loadFile(const std::filesystem::path& file);
    static std::string fileKey(const std::filesystem::path& file);
    // The error that made a path fail to load, if any.
    const std::string* errorFor(std::string_view path) const;

    static std::optional<std::filesystem::path> resolve(std::string_view path);
    static int32_t identity(std::string_view path);
    // Identity of a prototype (or of a clone's source path), if it came from a template path.
    std::optional<int32_t> identityOf(const SceneObject& prototype) const;

private:
    SceneObject& build(const std::string& key, const std::filesystem::path& file);

    struct Entry {
        Ref<SceneObject> prototype;
        std::string error;
        bool loading = false;
    };
    Engine& engine_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::vector<std::string> loading_;
};

}  // namespace engine
