// A scene without a camera draws nothing: the content check reports it.
#include "engine/content/ContentRules.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/Camera.hpp"

namespace engine {
namespace {

void sceneHasCamera(const ContentUnit& unit, std::vector<std::string>& errors) {
    if (!unit.path.empty()) return;  // templates bring no camera of their own
    for (const SceneObject* root : unit.roots)
        if (!root->GetComponentsInChildren<Camera>(true).empty()) return;
    errors.push_back(unit.file + ": the scene has no Camera, so nothing of it would be drawn");
}

DUSK_CONTENT_RULE("scenes have a camera", sceneHasCamera);

}  // namespace
}  // namespace engine
