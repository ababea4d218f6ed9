/*
 * Builds the widened map in two passes over the children of the level's JSON. The first repeats
 * the text of the tile rows and notes the width of one copy in world units; the second places
 * objects again at multiples of that width. The constructor leaves the result in the temp
 * directory and the destructor deletes it, so the object must outlive every use of its path.
 */
#include "WideLevel.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/content/Assets.hpp"
#include "engine/content/JsonFile.hpp"
#include "engine/content/Resources.hpp"
#include "game/core/LevelManager.hpp"

namespace bench {

WideLevel::WideLevel(int times) {
    const auto source = engine::Resources::resolve(game::LevelManager::LevelMapPath(1));
    if (!source) return;
    nlohmann::json map = engine::readJsonFile(*source, "Level Map 1.json");
    nlohmann::json children = nlohmann::json::array();
    float width = 0;
    for (nlohmann::json& child : map["children"]) {
        if (!child.contains("components")) continue;
        for (nlohmann::json& component : child["components"])
            if (component.value("type", "") == "Tilemap") {
                // Measured before the row is repeated: 120 characters at tileSize 0.5 make 60
                // units. The last Tilemap met sets the width.
                width = static_cast<float>(component["rows"][0].get<std::string>().size()) * component.value("tileSize", 1.0f);
                for (nlohmann::json& row : component["rows"]) {
                    const std::string once = row.get<std::string>();
                    std::string wide;
                    for (int i = 0; i < times; ++i) wide += once;
                    row = wide;
                }
            }
    }
    for (const nlohmann::json& child : map["children"]) {
        // A child holding a Tilemap must be among these: its rows are already widened, so shifted
        // copies would overlap.
        const bool once = child.value("template", "") == "Player" || child.value("name", "") == "Backdrop" ||
                          child.value("name", "") == "Terrain";
        for (int i = 0; i < (once ? 1 : times); ++i) {
            nlohmann::json copy = child;
            // A copy without a position of its own (a group of placed children) moves too, or the
            // copies of its children would pile up on the first.
            if (i > 0 && !copy.contains("position")) copy["position"] = {0.0f, 0.0f};
            // With a width of 60, an object at x 5 gets its third copy (i = 2) at 125.
            if (i > 0) copy["position"][0] = copy["position"][0].get<float>() + width * i;
            children.push_back(copy);
        }
    }
    map["children"] = children;
    file_ = std::filesystem::temp_directory_path() / ("duskrunner-wide-" + std::to_string(times) + ".json");
    // The unnamed stream closes at the end of this statement, so the file is complete when the
    // constructor returns.
    std::ofstream(file_) << map.dump();
}

WideLevel::~WideLevel() {
    std::error_code ignored;
    if (!file_.empty()) std::filesystem::remove(file_, ignored);
}

}  // namespace bench
