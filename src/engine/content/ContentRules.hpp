#pragma once
// Rules `--check-content` applies to every loaded template and scene (exactly one player in a level,
// triggers off solid layers, ...). A subsystem registers its rules with DUSK_CONTENT_RULE; a rule
// appends one line per problem, starting with unit.at(...) so it names the file and JSON path.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace engine {

class ContentOrigins;

struct ContentUnit {
    std::string file;                    // "Resources/LevelMap/Final Level/Level Map 1.json"
    std::string path;                    // template path ("LevelMap/Final Level/Level Map 1"), empty for scenes
    std::vector<const SceneObject*> roots;
    const ContentOrigins* origins = nullptr;  // where the objects were read from, when known

    // Every T on the unit's objects, inactive ones included, root by root in tree order.
    template <class T>
    std::vector<const T*> all() const {
        std::vector<const T*> out;
        for (const SceneObject* root : roots)
            for (const T* c : root->GetComponentsInChildren<T>(true)) out.push_back(c);
        return out;
    }
    // "file: /json/path: " of a component's field as written (or where it would be written), of a
    // component, or of an object; "file: " for what was not read from a file.
    std::string at(const Component& c, std::string_view field = {}) const;
    std::string at(const SceneObject& o) const;
    // "file: /json/path: Object: Type", how an error line about `c` begins.
    std::string where(const Component& c) const;
};

using ContentRule = std::function<void(const ContentUnit& unit, std::vector<std::string>& errors)>;

struct ContentRules {
    static bool add(const char* name, ContentRule rule);
    static void runAll(const ContentUnit& unit, std::vector<std::string>& errors);
};

}  // namespace engine

#define DUSK_CONTENT_RULE(name, fn) \
    static const bool DUSK_CONCAT(dusk_content_rule_, __LINE__) = ::engine::ContentRules::add(name, fn)
