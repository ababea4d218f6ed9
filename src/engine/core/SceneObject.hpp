#pragma once
// A named node of a scene: tag, layer, active flag, transform and components. Owned by its Scene;
// reach other objects through Ref<SceneObject>.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace engine {

class Scene;
class Engine;

class SceneObject : public Object {
public:
    SceneObject(Engine& engine, Scene& scene, std::string name);
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    Engine& engine() const { return *engine_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    // Prototype objects of templates: never woken, updated or found by lookups.
    bool isTemplate() const;
    bool destroyed() const { return destroyed_; }

    template <class T>
    T* AddComponent() {
        return static_cast<T*>(addComponent(TypeRegistry::of<T>()));
    }
    // Null (and an error log) when the type cannot be created.
    Component* addComponent(const ComponentType& type);

    // Lookups skip destroyed components; disabled ones are included.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->destroyed())
                if (T* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->destroyed())
                if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // f(T&) for each live component of type T, without building a list (for per-frame walks).
    template <class T, class F>
    void forEachComponent(F&& f) const {
        for (size_t i = 0; i < components_.size(); ++i)
            if (!components_[i]->destroyed())
                if (T* t = dynamic_cast<T*>(components_[i].get())) f(*t);
    }
    // This object first, then its descendants depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (SceneObject* child : transform_.children())
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren(out, includeInactive);
        return out;
    }
    // The same, appended to `out`, so a caller can keep one buffer.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        collectInChildren(out, includeInactive);
    }
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->transform_.parent())
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Descendant by a path of names ("Arm/Hand"), or null.
    SceneObject* findChild(std::string_view path) const;

    // Engine hooks.
    void notifyTransformChanged();
    void hierarchyChanged();

private:
    friend class Engine;
    friend class Scene;
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (!c->destroyed())
                if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (SceneObject* child : transform_.children()) child->collectInChildren(out, includeInactive);
    }

    Engine* engine_;
    Scene* scene_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    uint64_t sequence_ = 0;
    int transformWatchers_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
    bool hasDestroyedComponents_ = false;
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace engine
