/*
 * Lookups that scan a scene's objects in list order, skipping destroyed ones.
 */
#include "engine/core/Scene.hpp"

#include "engine/core/SceneObject.hpp"

namespace engine {

// Defined where SceneObject is complete, as deleting through the unique_ptr list requires.
Scene::~Scene() = default;

std::vector<SceneObject*> Scene::roots() const {
    std::vector<SceneObject*> out;
    for (const auto& o : objects_)
        if (!o->destroyed() && !o->transform().parent()) out.push_back(o.get());
    return out;
}

SceneObject* Scene::find(std::string_view name) const {
    for (const auto& o : objects_)
        if (!o->destroyed() && o->name == name) return o.get();
    return nullptr;
}

}  // namespace engine
