#pragma once
// The level's object pool: every listed template is cloned a fixed number of times before the first
// frame; the clones wait inactive and are handed out in a strict ring. A clone is returned by
// deactivating it; the pool never tracks use, so a ring that is too small recycles the clone handed
// out longest ago (still active) instead of growing.
//
// Templates are told apart by object identity, never by name. Every call that takes from the pool
// gets an empty handle when the template was not preloaded (logged as an error) and must check it:
//     if (auto* fx = SpawnSystemHelper::GetNextObject(JumpEffect, true).get()) fx->transform().setPosition(p);
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class SpawnSystemHelper : public engine::Component {
public:
    // A template's instance identifier: its object identity.
    using InstanceId = uint64_t;

    static inline engine::Ref<SpawnSystemHelper> instance;

    std::vector<engine::Ref<engine::SceneObject>> objectsToPreload;
    // Clones per template, parallel to objectsToPreload; a missing entry counts 0 (with a warning).
    std::vector<int> objectsToPreloadTimes;
    // The engine keeps no editor listing to hide clones from; kept so scenes can state it.
    bool hideObjectsInHierarchy = false;
    bool allObjectsLoaded = false;
    std::unordered_map<InstanceId, std::vector<engine::Ref<engine::SceneObject>>> instantiatedObjects;
    std::unordered_map<InstanceId, size_t> poolCursors;

    SpawnSystemHelper() = default;
    // A copy preloads for itself; it never shares the original's clones.
    SpawnSystemHelper(const SpawnSystemHelper& other);

    void Awake() override;
    void Start() override;
    static void Describe(engine::TypeBuilder& b);

    // The next clone of the template's ring, activated first when asked; an empty handle (and an
    // error line) for a template that was never preloaded or has no clones, or without a pool.
    static engine::Ref<engine::SceneObject> GetNextObject(const engine::Ref<engine::SceneObject>& sourceObj,
                                                          bool activateObject);
    // `poolSize` more clones of the template in the current pool.
    static void PreloadObject(const engine::Ref<engine::SceneObject>& sourceObj, int poolSize);
    // Destroys every clone of the template and forgets it.
    static void UnloadObjects(const engine::Ref<engine::SceneObject>& sourceObj);
    static bool AllObjectsLoaded();

    void addObjectToPool(const engine::Ref<engine::SceneObject>& sourceObject, int number);
    void removeObjectsFromPool(const engine::Ref<engine::SceneObject>& sourceObject);

    static InstanceId instanceIdOf(const engine::SceneObject& object);

private:
    engine::Ref<engine::SceneObject> takeNext(const engine::SceneObject& source, bool activateObject);
    engine::Ref<engine::SceneObject> makeClone(const engine::SceneObject& source);

    // Inactive parent that clones are made under (runtime only: a copy makes its own).
    engine::Ref<engine::SceneObject> holder_;
};

}  // namespace game
