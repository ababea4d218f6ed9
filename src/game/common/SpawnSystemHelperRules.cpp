// --check-content: a pool's lists must pair every template with a count; a pooled template ends its
// life by deactivating (AutoDestroy with onlyDisactive), or the pool loses the clone; and a scene takes
// from the pool only what its pool preloads.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/content/ContentRules.hpp"
#include "engine/core/SceneObject.hpp"
#include "game/common/AutoDestroy.hpp"
#include "game/common/SpawnSystemHelper.hpp"
#include "game/core/LevelRules.hpp"

namespace game {
namespace {

void poolLists(const engine::ContentUnit& unit, std::vector<std::string>& errors) {
    std::vector<const engine::SceneObject*> preloaded;
    bool hasPool = false;
    for (const engine::SceneObject* root : unit.roots) {
        for (const SpawnSystemHelper* pool : root->GetComponentsInChildren<SpawnSystemHelper>(true)) {
            hasPool = true;
            const std::string where = unit.at(*pool, "objectsToPreload") + "SpawnSystemHelper on \"" +
                                      pool->sceneObject().name + "\": ";
            if (pool->objectsToPreloadTimes.size() < pool->objectsToPreload.size())
                errors.push_back(where + std::to_string(pool->objectsToPreload.size()) + " templates but only " +
                                 std::to_string(pool->objectsToPreloadTimes.size()) + " counts in objectsToPreloadTimes");
            for (size_t i = 0; i < pool->objectsToPreload.size(); ++i) {
                const engine::SceneObject* pooled = pool->objectsToPreload[i].get();
                const std::string entry = "objectsToPreload/" + std::to_string(i);
                if (!pooled) {
                    errors.push_back(where + entry + " is empty");
                    continue;
                }
                if (i < pool->objectsToPreloadTimes.size() && pool->objectsToPreloadTimes[i] > 0) preloaded.push_back(pooled);
                for (const AutoDestroy* lifetime : pooled->GetComponentsInChildren<AutoDestroy>(true))
                    if (!lifetime->onlyDisactive)
                        errors.push_back(where + entry + " \"" + pooled->name + "\": the AutoDestroy on \"" +
                                         lifetime->sceneObject().name +
                                         "\" destroys the clone; a pooled object needs onlyDisactive");
            }
        }
    }
    // Levels and characters are checked against the level scene's pool by the level rules; a scene
    // answers for its own objects (the templates it only names may play elsewhere, like characters).
    if (!unit.path.empty()) return;
    for (const engine::SceneObject* root : unit.roots)
        ForEachPoolRequest(*root, false, [&](const engine::SceneObject& pooled, const std::string& by) {
            if (std::find(preloaded.begin(), preloaded.end(), &pooled) != preloaded.end()) return;
            errors.push_back(unit.file + ": " + by + " \"" + pooled.name + "\" comes from the pool, but " +
                             (hasPool ? "no SpawnSystemHelper of this scene preloads it" : "this scene has no SpawnSystemHelper"));
        });
}

DUSK_CONTENT_RULE("object pools", poolLists);

}  // namespace
}  // namespace game
