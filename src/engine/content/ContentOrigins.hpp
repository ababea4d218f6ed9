#pragma once
// Where built content came from, so a rule checked after loading can name the file and JSON path
// of the value it objects to: "Level Map 8.json: /children/12/set/EnemyAI/fireRate: ...".
//
// The builder records each object and component it makes and each field it writes; a template
// instance starts from its template's records and its "set" overrides them field by field. Only
// an engine that adds this system keeps records (the content checker), so the game's own loads
// pay nothing for it.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.hpp"
#include "engine/core/Object.hpp"

namespace engine {

class Component;
class Engine;
class SceneObject;

class ContentOrigins : public EngineSystem {
public:
    // The engine's records, or null when it keeps none.
    static ContentOrigins* of(Engine& engine);

    void object(const SceneObject& o, const std::string& file, const std::string& path);
    void component(const Component& c, const std::string& file, const std::string& path);
    void field(const Component& c, std::string_view name, const std::string& file, const std::string& path);
    // A clone starts with its source's records, object for object and component for component.
    void cloned(const SceneObject& source, const SceneObject& clone);

    // "file: /path: " of the field as written, else of the place in the component's entry where it
    // would be written; of the component itself without a field. A field may reach inside its
    // value ("itemUpgrade/2/price"). Empty when nothing is recorded.
    std::string at(const Component& c, std::string_view field = {}) const;
    std::string at(const SceneObject& o) const;

private:
    struct Place {
        std::string file, path;
    };
    struct Entry {
        Place place;
        std::vector<std::pair<std::string, Place>> fields;
    };
    static uint64_t key(ObjectId id) { return (uint64_t{id.index} << 32) | id.generation; }
    const Entry* find(const Object& o) const;

    std::unordered_map<uint64_t, Entry> entries_;
};

}  // namespace engine
