#pragma once
// The engine layer's root: time, the frame loop, scenes, object creation and destruction, lookups,
// messages, routines and scheduled calls, and the project data in force (layers, execution order).
// One Engine is current at a time (Engine::current()).
//
// Frame order (Engine::frame):
//   input (systems' beginFrame) -> fixed steps, each after the pending Starts (FixedUpdate, systems'
//   fixedStep: physics, contacts) -> pending Starts -> Update -> due scheduled calls and delayed destroys -> routine resumption
//   -> LateUpdate -> systems' afterLateUpdate -> render -> end-of-frame routine waits
//   -> deferred destruction -> pending scene switch.
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.hpp"
#include "engine/core/InvokeScheduler.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/RoutineScheduler.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"

namespace engine {

class ProjectSettings;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static Engine* currentOrNull();

    Time time;
    Random random;
    RoutineScheduler& routines() { return routines_; }
    InvokeScheduler& invokes() { return invokes_; }

    // The project data this engine runs with (ProjectSettings::install sets it); null until then.
    const ProjectSettings* project() const { return project_.get(); }
    void setProject(std::shared_ptr<const ProjectSettings> project) { project_ = std::move(project); }
    // Execution order among component types by type name (lower runs first, absent is 0). Set it
    // before components are made: a running component keeps the order it was woken with.
    void setExecutionOrder(std::map<std::string, int, std::less<>> order);
    int executionOrder(const ComponentType& type);

    // Runs one whole frame of `seconds` real time (clamped to time.maximumDeltaTime).
    void frame(float seconds);
    bool inFrame() const { return time.inFrame; }
    // A suspended game (a full-screen advert is up) gets no updates, fixed steps, physics,
    // routines or scheduled calls, and its game time stands; frames still count, real time runs
    // and the systems that run while suspended (input, drawing, the trace) go on. The first frame
    // after a resume has a normal frame time.
    void setSuspended(bool suspended);
    bool suspended() const { return suspended_; }

    // Systems are found by type in O(1): each system type gets a slot the first time it is named.
    // A second system of a type already present is driven by the frame loop but not found by type.
    template <class S, class... Args>
    S& addSystem(Args&&... args) {
        auto system = std::make_unique<S>(std::forward<Args>(args)...);
        S& ref = *system;
        systems_.push_back(std::move(system));
        const size_t slot = systemSlot<S>();
        if (slot >= systemsByType_.size()) systemsByType_.resize(slot + 1, nullptr);
        if (!systemsByType_[slot]) systemsByType_[slot] = &ref;
        return ref;
    }
    template <class S>
    S* system() const {
        const size_t slot = systemSlot<S>();
        return slot < systemsByType_.size() ? static_cast<S*>(systemsByType_[slot]) : nullptr;
    }

    // Scenes. The active scene receives new objects; the persistent one keeps objects across loads.
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    Scene& templateScene() { return *templates_; }
    // Replaces the active scene: at the end of the running frame, or at once outside a frame (while a
    // scene is being built or torn down, at the end of the next frame). `build` creates the new
    // scene's objects; they wake together when it returns. It runs after the old scene is released,
    // so it must not refer to anything of it (the component that asked included).
    // Asked for from a hook or routine, it waits for the end of the frame even between frames.
    void switchScene(std::string name, int buildIndex, std::function<void(Scene&)> build);
    bool sceneSwitchPending() const { return pendingSwitch_ != nullptr; }

    // Objects. A new object is active; in a template scene it is a prototype and never wakes. A
    // parent that is being destroyed is an error: the object is made at the root instead.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr, Scene* scene = nullptr);
    // Deep copy of `source` with references inside the copied tree redirected to the copies. The
    // copy takes the source's active flag and wakes inside this call. Null parent and scene: the
    // active scene's root.
    SceneObject& Instantiate(const SceneObject& source, std::optional<Vec3> position = {},
                             std::optional<Quat> rotation = {}, SceneObject* parent = nullptr, Scene* scene = nullptr);
    // Gone at once for handles, lookups and callbacks; memory is released when the frame ends.
    // With a delay, in game time, also when the object is inactive by then.
    void Destroy(Object* target, float delay = 0);
    void DontDestroyOnLoad(SceneObject& root);

    // Objects created between these two calls wake together in execution order (scene loads).
    void beginBatch() {
        if (batchDepth_++ == 0) batchStart_ = batch_.size();
    }
    void endBatch();

    // Every component of type or interface T on active objects of the loaded scenes, disabled ones
    // included, in creation order.
    template <class T>
    std::vector<T*> FindObjectsOfType() const;
    // The same into `out` (cleared first), so a list kept across frames allocates nothing.
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out) const;
    template <class T>
    T* FindObjectOfType() const;
    // The first of them for which `pred(T&)` holds.
    template <class T, class Pred>
    T* FindObjectOfType(Pred&& pred) const;
    // Calls `f(T&)` on each of them there is now, without making a list: one that an earlier call
    // destroyed or deactivated is skipped, and those made meanwhile wait for the next time.
    template <class T, class F>
    void forEachObjectOfType(F&& f) const;
    // `c` as the interface or class T, or null: dynamic_cast's answer, kept per component type.
    template <class T>
    static T* as(Component* c);
    // First active object of that name in the loaded scenes.
    SceneObject* Find(std::string_view name) const;
    // Grows whenever a component is added anywhere: lists of components kept between frames
    // compare it to know they are still whole.
    uint64_t componentsAdded() const { return nextSequence_; }
    // Calls the named operation on every component of the object that registered it.
    void SendMessage(SceneObject& target, std::string_view operation, const OpArg& arg = {});

    // Component and object internals used by SceneObject and Component.
    void setActive(SceneObject& object, bool active);
    void setEnabled(Component& component, bool enabled);
    Component* attach(SceneObject& object, std::unique_ptr<Component> component, const ComponentType& type);
    void refreshActivation(SceneObject& object);
    // After a parent change: the object joins its new parent's scene, then its activation follows.
    void reparented(SceneObject& object);
    // Runs a component hook; an exception that escapes is logged and the component disabled.
    template <class F>
    void guarded(Component& c, const char* hook, F&& f);

private:
    void reportEscape(Component& c, const char* hook, const char* what);
    void forEachSystem(void (EngineSystem::*hook)(Engine&));
    void suspendedFrame(float seconds);
    template <class T>
    static std::vector<int>& castCache();
    static size_t nextSystemSlot();
    template <class S>
    static size_t systemSlot() {
        static const size_t slot = nextSystemSlot();
        return slot;
    }

    void wake(Component& c);
    void disableDelivered(Component& c);  // OnDisable, with the lifecycle step before it
    bool executionBefore(const Component* a, const Component* b);
    SceneObject* livingParent(SceneObject* parent, const std::string& name);
    void deliverDisable(SceneObject& root);
    // Pushes root's subtree, depth first, onto walk_ and returns where it begins.
    size_t listSubtree(SceneObject& root);
    template <class F>
    void forSubtree(SceneObject& root, F&& f);
    void destroyObject(SceneObject& object, bool detach);
    void destroyComponent(Component& component);
    void runStarts();
    template <void (Component::*Hook)()>
    void dispatch(const char* name);
    void runDelayedDestroys();
    void releaseDestroyed();
    void unloadScene(Scene& scene);
    void performSceneSwitch();
    void moveSubtree(SceneObject& root, Scene& to);

    // Declared first so they outlive every object (components talk to them while destroyed).
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::vector<EngineSystem*> systemsByType_;  // by systemSlot<S>(), null where none
    RoutineScheduler routines_;
    InvokeScheduler invokes_;

    std::unique_ptr<Scene> templates_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;

    std::vector<Component*> allComponents_;             // creation order, live scenes only
    std::map<int, std::vector<Component*>> dispatch_;   // by execution order, then creation order
    std::vector<Component*> newlyWoken_;                 // join dispatch_ at the next Start pass
    std::vector<std::pair<std::vector<Component*>*, Component*>> wokenOutOfOrder_;  // by bucket, then creation
    std::vector<Component*> mergedBucket_;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Component*> batch_;
    size_t batchStart_ = 0;  // where the batch being filled begins in batch_
    int batchDepth_ = 0;
    // Scratch lists kept across frames so activation and the Start pass allocate nothing; walks
    // nested in hooks use them as stacks.
    std::vector<SceneObject*> walk_;
    std::vector<SceneObject*> pending_;
    std::vector<Component*> stopping_;
    std::vector<Component*> starting_;
    struct DelayedDestroy {
        ObjectId target;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<DelayedDestroy> dueDestroys_;  // runDelayedDestroys' scratch
    std::vector<std::unique_ptr<SceneObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    bool anyDestroyed_ = false;
    struct PendingSwitch {
        std::string name;
        int buildIndex;
        std::function<void(Scene&)> build;
    };
    std::unique_ptr<PendingSwitch> pendingSwitch_;
    uint64_t nextSequence_ = 1;
    float fixedAccumulator_ = 0;
    bool sceneChanging_ = false;  // a scene is being built or torn down
    int hookDepth_ = 0;           // component hooks running now (nested ones count)
    std::shared_ptr<const ProjectSettings> project_;
    std::map<std::string, int, std::less<>> executionOrders_;
    std::vector<int> orderByType_;  // executionOrders_ by type index, filled on first use
    bool suspended_ = false;
    Engine* previous_ = nullptr;
};

template <class T>
std::vector<int>& Engine::castCache() {
    static std::vector<int> offsets;
    return offsets;
}

// Interface lookups over thousands of components are answered from a per-type cache of the cast's
// pointer adjustment, which is fixed for a concrete class (components use no virtual bases).
template <class T>
T* Engine::as(Component* c) {
    constexpr int kUnknown = std::numeric_limits<int>::min();
    constexpr int kNo = kUnknown + 1;
    std::vector<int>& cache = castCache<T>();
    const uint32_t index = c->type().index;
    if (index >= cache.size()) cache.resize(index + 1, kUnknown);
    int& offset = cache[index];
    if (offset == kUnknown) {
        T* t = dynamic_cast<T*>(c);
        offset = t ? static_cast<int>(reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c)) : kNo;
    }
    return offset == kNo ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType() const {
    std::vector<T*> out;
    FindObjectsOfType(out);
    return out;
}

template <class T>
void Engine::FindObjectsOfType(std::vector<T*>& out) const {
    out.clear();
    for (Component* c : allComponents_) {
        if (c->destroyed() || !c->sceneObject().activeInHierarchy()) continue;
        if (T* t = as<T>(c)) out.push_back(t);
    }
}

template <class T>
T* Engine::FindObjectOfType() const {
    return FindObjectOfType<T>([](T&) { return true; });
}

template <class T, class Pred>
T* Engine::FindObjectOfType(Pred&& pred) const {
    for (Component* c : allComponents_) {
        if (c->destroyed() || !c->sceneObject().activeInHierarchy()) continue;
        if (T* t = as<T>(c); t && pred(*t)) return t;
    }
    return nullptr;
}

template <class T, class F>
void Engine::forEachObjectOfType(F&& f) const {
    // By index: a call may add components (at the end); none leave the list before the frame ends.
    for (size_t i = 0, count = allComponents_.size(); i < count; ++i) {
        Component* c = allComponents_[i];
        if (c->destroyed() || !c->sceneObject().activeInHierarchy()) continue;
        if (T* t = as<T>(c)) f(*t);
    }
}

template <class F>
void Engine::guarded(Component& c, const char* hook, F&& f) {
    struct Depth {
        int& n;
        explicit Depth(int& depth) : n(depth) { ++n; }
        ~Depth() { --n; }
    } depth(hookDepth_);
    try {
        f();
    } catch (const std::exception& e) {
        reportEscape(c, hook, e.what());
    } catch (...) {
        reportEscape(c, hook, "unknown exception");
    }
}

}  // namespace engine
