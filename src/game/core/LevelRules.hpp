#pragma once
// What the content check asks of what plays in the level scene (a level map, or a character the
// player can pick): every template it takes from the object pool is preloaded by the level scene.
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
class SceneObject;
}

namespace game {

void CheckLevelPoolRequests(engine::Engine& engine, const engine::SceneObject& root, const std::string& file,
                            std::vector<std::string>& errors);

// Every template that `root` takes from the object pool, once each, with the first "Object:
// Type.field" that asks for it; with `followNamed`, also what the objects it names take (templates it
// clones, a dart's own hit effect, ...).
void ForEachPoolRequest(const engine::SceneObject& root, bool followNamed,
                        const std::function<void(const engine::SceneObject& pooled, const std::string& by)>& visit);

}  // namespace game
