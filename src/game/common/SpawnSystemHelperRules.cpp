// --check-content: a pool's lists must pair every template with a count.
#include <string>
#include <vector>

#include "engine/content/ContentRules.hpp"
#include "engine/core/SceneObject.hpp"
#include "game/common/SpawnSystemHelper.hpp"

namespace game {
namespace {

void poolLists(const engine::ContentUnit& unit, std::vector<std::string>& errors) {
    for (const engine::SceneObject* root : unit.roots) {
        for (const SpawnSystemHelper* pool : root->GetComponentsInChildren<SpawnSystemHelper>(true)) {
            const std::string where = unit.file + ": SpawnSystemHelper on \"" + pool->sceneObject().name + "\": ";
            if (pool->objectsToPreloadTimes.size() < pool->objectsToPreload.size())
                errors.push_back(where + std::to_string(pool->objectsToPreload.size()) + " templates but only " +
                                 std::to_string(pool->objectsToPreloadTimes.size()) + " counts in objectsToPreloadTimes");
            for (size_t i = 0; i < pool->objectsToPreload.size(); ++i)
                if (!pool->objectsToPreload[i]) errors.push_back(where + "objectsToPreload/" + std::to_string(i) + " is empty");
        }
    }
}

DUSK_CONTENT_RULE("object pools", poolLists);

}  // namespace
}  // namespace game
