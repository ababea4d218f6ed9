/*
 * Hands activation, component attachment and hierarchy changes on to the engine, and does path
 * lookup and transform notices itself by walking children and components.
 */
#include "engine/core/SceneObject.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"

namespace engine {

SceneObject::SceneObject(Engine& engine, Scene& scene, std::string name_)
    : name(std::move(name_)), engine_(&engine), scene_(&scene), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) { engine_->setActive(*this, active); }

bool SceneObject::isTemplate() const { return scene_->kind() == SceneKind::Templates; }

Component* SceneObject::addComponent(const ComponentType& type) {
    if (destroyed_) return nullptr;
    if (!type.create) {
        Log::error("cannot add " + type.name + " to \"" + name + "\": the type cannot be created on its own");
        return nullptr;
    }
    return engine_->attach(*this, type.create(), type);
}

// Takes the first live child matching each part and never backtracks: with two children named
// "Arm", "Arm/Hand" looks under the first alone. An empty path returns this object.
SceneObject* SceneObject::findChild(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (SceneObject* child : at->transform_.children())
            if (!child->destroyed_ && child->name == part) {
                next = child;
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

void SceneObject::notifyTransformChanged() {
    // Transform::markDirty calls this for each object of a moved subtree, so the count spares
    // objects without watchers the walk over their components.
    if (transformWatchers_ == 0) return;
    for (auto& c : components_)
        if (!c->destroyed() && c->watchesTransform()) c->transformChanged();
}

void SceneObject::hierarchyChanged() { engine_->reparented(*this); }

}  // namespace engine
