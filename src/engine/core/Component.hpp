#pragma once
// Base of every behaviour attached to a scene object. The engine calls the hooks below; a hook runs
// only while its object is alive, and each one may create, deactivate or destroy anything, itself
// included. Hooks never let an exception out (one that escapes is logged and the component disabled).
#include <string_view>

#include "engine/core/Object.hpp"
#include "engine/core/Operation.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace engine {

class Engine;
class SceneObject;
class Transform;
struct ComponentType;

class Component : public Object {
public:
    ~Component() override;

    // Once, when its object is first active in the hierarchy (also when the component is disabled).
    virtual void Awake() {}
    // After Awake and on every later activation or enable.
    virtual void OnEnable() {}
    // Once, before the first Update, only while enabled.
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    // On deactivation, disable, and before destruction (when it was enabled).
    virtual void OnDisable() {}
    // Once, when destroyed after having woken.
    virtual void OnDestroy() {}

    SceneObject& sceneObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;
    const ComponentType& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyed_; }
    // Creation order across the engine (lower was made first).
    uint64_t sequence() const { return sequence_; }

    template <class T>
    T* GetComponent() const;

    // Routines: start one (it runs at once up to its first wait); stop one or all of this component's.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Scheduled calls of registered operations, in game time.
    void Invoke(std::string_view operation, float delay);
    void InvokeRepeating(std::string_view operation, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(std::string_view operation);
    bool IsInvoking(std::string_view operation) const;

    // Engine hook: the object's world pose changed (colliders and renderers keep derived data).
    virtual void transformChanged() {}
    // Engine hook: whether transformChanged is wanted (asked once, when the component is added).
    virtual bool watchesTransform() const { return false; }

protected:
    Component() = default;
    // A copy keeps the fields and the enabled flag, never the live state of the original.
    Component(const Component& other);
    Component& operator=(const Component&) = delete;

private:
    friend class Engine;
    friend class SceneObject;
    SceneObject* owner_ = nullptr;
    const ComponentType* type_ = nullptr;
    uint64_t sequence_ = 0;  // creation order across the engine
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableDelivered_ = false;
    bool started_ = false;
    bool startPending_ = false;
    bool destroyed_ = false;
    bool dispatched_ = false;
};

}  // namespace engine
