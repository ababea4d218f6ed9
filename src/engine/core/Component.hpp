#pragma once
// Base of every behaviour attached to a scene object. The engine calls the hooks below; a hook runs
// only while its object is alive, and each one may create, deactivate or destroy anything, itself
// included. Hooks never let an exception out (one that escapes is logged and the component disabled).
#include <cstdint>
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

    // Once, when the component joins a scene (loaded, cloned or added), active or not, before its
    // Awake: room it needs in play is made here, so no frame of play allocates it. A parked pool
    // copy wakes only in play.
    virtual void Reserve() {}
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

    // Where a component is in its life; only the engine moves it on.
    enum class Lifecycle : uint8_t {
        Created,    // on an object not active yet: Awake has not run
        Awoken,     // Awake ran; not enabled (disabled or inactive) and never started
        Starting,   // OnEnable ran; Start is queued
        Running,    // started and enabled: frame hooks run
        Sleeping,   // started, then disabled or deactivated
        Destroyed,
    };
    Lifecycle lifecycle() const { return lifecycle_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool destroyed() const { return lifecycle_ == Lifecycle::Destroyed; }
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
    bool enabled_ = true;  // the component's own switch; the lifecycle says what was delivered
    Lifecycle lifecycle_ = Lifecycle::Created;

    // OnEnable delivered and not taken back by OnDisable.
    bool enableDelivered() const { return lifecycle_ == Lifecycle::Starting || lifecycle_ == Lifecycle::Running; }
};

}  // namespace engine
