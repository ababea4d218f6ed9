/*
 * Keeps a ring of ready-made clones for each template, with the clones and the next position in
 * two maps under the same key. Start fills the rings from the configured lists, and the static
 * calls reach the current pool through instance, which Awake sets. Taking a clone moves the cursor
 * on and may remake a clone that was destroyed. A template asked for before its ring is filled
 * yields an empty handle.
 */
#include "game/common/SpawnSystemHelper.hpp"

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/common/WarnOnce.hpp"

namespace game {

DUSK_COMPONENT(SpawnSystemHelper);

namespace {

const engine::Vec3 kParkedPosition{0, 100, 0};

// The ID is added because two templates may share a name.
std::string describe(const engine::SceneObject& object) {
    return object.name + " (ID:" + std::to_string(SpawnSystemHelper::instanceIdOf(object)) + ")";
}

void notPreloaded(const engine::SceneObject& object) {
    engine::Log::error("[SpawnSystemHelper.GetNextPoolObject()] Object hasn't been preloaded: " + describe(object));
}

}  // namespace

// Only the configuration is copied. Sharing clones or cursors would let two pools hand out the
// same object.
SpawnSystemHelper::SpawnSystemHelper(const SpawnSystemHelper& other)
    : engine::Component(other),
      objectsToPreload(other.objectsToPreload),
      objectsToPreloadTimes(other.objectsToPreloadTimes),
      hideObjectsInHierarchy(other.hideObjectsInHierarchy) {}

void SpawnSystemHelper::Describe(engine::TypeBuilder& b) {
    b.field("objectsToPreload", &SpawnSystemHelper::objectsToPreload)
        .field("objectsToPreloadTimes", &SpawnSystemHelper::objectsToPreloadTimes)
        .field("hideObjectsInHierarchy", &SpawnSystemHelper::hideObjectsInHierarchy);
}

SpawnSystemHelper::InstanceId SpawnSystemHelper::instanceIdOf(const engine::SceneObject& object) {
    engine::ObjectId id = object.objectId();
    // The index fills the upper half and the generation the lower, so ids that differ in either
    // get different keys: index 3 with generation 2 gives 12884901890. The cast comes before the
    // shift so that the index has 64 bits to move in.
    return static_cast<InstanceId>(id.index) << 32 | id.generation;
}

void SpawnSystemHelper::Awake() {
    if (instance && instance.get() != this)
        engine::Log::warning("SpawnSystemHelper: There should only be one instance of SpawnSystemHelper per Scene!");
    // The latest pool to wake takes over even after the warning; static calls no longer reach the
    // earlier one.
    instance = this;
}

void SpawnSystemHelper::Start() {
    allObjectsLoaded = false;
    for (size_t i = 0; i < objectsToPreload.size(); ++i) {
        int count = 0;
        if (i < objectsToPreloadTimes.size()) {
            count = objectsToPreloadTimes[i];
        } else {
            engine::Log::warning("SpawnSystemHelper: objectsToPreloadTimes has no entry " + std::to_string(i) +
                                 "; that template gets no clones");
        }
        // A template listed twice gets one ring holding the clones of both entries. A count of 0
        // still makes an entry, but an empty ring is reported like a missing one when something is
        // taken from it.
        addObjectToPool(objectsToPreload[i], count);
    }
    allObjectsLoaded = true;
}

engine::Ref<engine::SceneObject> SpawnSystemHelper::makeClone(const engine::SceneObject& source) {
    // Made under an inactive holder, so a clone wakes only when it is first taken: a parked effect
    // never plays its sound or starts its timer at level start.
    engine::SceneObject* holder = holder_.get();
    if (!holder) {
        holder = &engine().createObject("SpawnSystemHelper clones");
        holder->SetActive(false);
        holder_ = holder;
    }
    engine::SceneObject& clone = engine().Instantiate(source, kParkedPosition, source.transform().rotation(), holder);
    // The clone must be switched off before it leaves the inactive holder; the other way round it
    // would become active on the way out.
    clone.SetActive(false);
    clone.transform().setParent(nullptr, true);
    return &clone;
}

void SpawnSystemHelper::addObjectToPool(const engine::Ref<engine::SceneObject>& sourceObject, int number) {
    const engine::SceneObject* source = sourceObject.get();
    if (!source) {
        engine::Log::error("[SpawnSystemHelper.addObjectToPool()] no template given");
        return;
    }
    InstanceId id = instanceIdOf(*source);
    auto& clones = instantiatedObjects[id];
    // An existing cursor is kept, so adding to a ring in use does not restart it: with two clones
    // and the cursor at 1, one more clone makes the order 1, 2, 0.
    poolCursors.try_emplace(id, 0);
    // A count of zero or less adds nothing.
    for (int i = 0; i < number; ++i) clones.push_back(makeClone(*source));
}

void SpawnSystemHelper::removeObjectsFromPool(const engine::Ref<engine::SceneObject>& sourceObject) {
    const engine::SceneObject* source = sourceObject.get();
    if (!source) {
        engine::Log::error("[SpawnSystemHelper.removeObjectsFromPool()] no template given");
        return;
    }
    InstanceId id = instanceIdOf(*source);
    auto it = instantiatedObjects.find(id);
    if (it == instantiatedObjects.end()) {
        engine::Log::warning("[SpawnSystemHelper.removeObjectsFromPool()] There aren't any preloaded object for: " +
                             describe(*source));
        return;
    }
    auto& clones = it->second;
    while (!clones.empty()) {
        engine().Destroy(clones.back().get());
        clones.pop_back();
    }
    instantiatedObjects.erase(it);
    // The cursor goes together with the list, so a later preload of the same template starts at 0
    // and not at a position past its new end.
    poolCursors.erase(id);
}

engine::Ref<engine::SceneObject> SpawnSystemHelper::takeNext(const engine::SceneObject& source, bool activateObject) {
    InstanceId id = instanceIdOf(source);
    auto cursorIt = poolCursors.find(id);
    auto listIt = instantiatedObjects.find(id);
    // Rejecting an empty list here is what makes the indexing below valid.
    if (cursorIt == poolCursors.end() || listIt == instantiatedObjects.end() || listIt->second.empty()) {
        notPreloaded(source);
        return {};
    }
    auto& clones = listIt->second;
    size_t cursor = cursorIt->second;
    // The cursor advances before the clone is looked at, wrapping at the end: a ring of three goes
    // 0, 1, 2, 0. It stays below the ring size because the pool's own methods only add clones or
    // drop list and cursor together.
    cursorIt->second = cursor + 1 >= clones.size() ? 0 : cursor + 1;
    // A clone destroyed by someone else is made again, so the ring keeps its size.
    if (!clones[cursor]) clones[cursor] = makeClone(source);
    engine::SceneObject* clone = clones[cursor].get();
    // Activation happens before the caller gets the handle, so the clone wakes at its old place,
    // for a first use the parked position, and is moved afterwards. Callers who need it placed
    // first pass false and activate it themselves.
    if (activateObject && clone) clone->SetActive(true);
    return clones[cursor];
}

engine::Ref<engine::SceneObject> SpawnSystemHelper::GetNextObject(const engine::Ref<engine::SceneObject>& sourceObj,
                                                                  bool activateObject) {
    SpawnSystemHelper* pool = need(instance, "SpawnSystemHelper");
    if (!pool) return {};
    const engine::SceneObject* source = sourceObj.get();
    if (!source) {
        engine::Log::error("[SpawnSystemHelper.GetNextPoolObject()] no template given");
        return {};
    }
    // The source is looked up in the current pool only; clones held by a replaced pool are not
    // searched.
    return pool->takeNext(*source, activateObject);
}

void SpawnSystemHelper::PreloadObject(const engine::Ref<engine::SceneObject>& sourceObj, int poolSize) {
    if (SpawnSystemHelper* pool = need(instance, "SpawnSystemHelper")) pool->addObjectToPool(sourceObj, poolSize);
}

void SpawnSystemHelper::UnloadObjects(const engine::Ref<engine::SceneObject>& sourceObj) {
    if (SpawnSystemHelper* pool = need(instance, "SpawnSystemHelper")) pool->removeObjectsFromPool(sourceObj);
}

bool SpawnSystemHelper::AllObjectsLoaded() {
    const SpawnSystemHelper* pool = instance.get();
    // False both without a pool and until Start has gone through the whole list; clones added
    // later by PreloadObject do not change it.
    return pool && pool->allObjectsLoaded;
}

}  // namespace game
