// Content rule: a trigger area on a layer that movers treat as solid would stop them like a wall.
#include <functional>

#include "engine/content/ContentRules.hpp"
#include "engine/content/ProjectSettings.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/Collider.hpp"

namespace engine {
namespace {

void checkTriggers(const ContentUnit& unit, std::vector<std::string>& errors) {
    const ProjectSettings& project = ProjectSettings::active();
    // A std::function because the lambda has to call itself by name. `path` joins object names
    // with slashes, as in "Level/Door/Area", so the message tells where the object sits.
    std::function<void(const SceneObject&, const std::string&)> visit = [&](const SceneObject& o, const std::string& path) {
        for (const auto& c : o.components()) {
            // The cast gives null for components that are not colliders, and matches every class
            // derived from Collider.
            const auto* collider = dynamic_cast<const Collider*>(c.get());
            // The walk goes on after an error, so one run reports every misplaced trigger in the
            // unit.
            if (collider && collider->isTrigger && project.solidLayers().contains(o.layer))
                errors.push_back(unit.at(*collider, "isTrigger") + "trigger area \"" + path + "\" is on the solid layer \"" +
                                 project.layerName(o.layer) + "\"; movers would stand on it");
        }
        for (const SceneObject* child : o.transform().children()) visit(*child, path + "/" + child->name);
    };
    for (const SceneObject* root : unit.roots) visit(*root, root->name);
}

}  // namespace

DUSK_CONTENT_RULE("triggers off solid layers", checkTriggers);

}  // namespace engine
