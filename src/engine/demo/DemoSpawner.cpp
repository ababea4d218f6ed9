/*
 * Clones a template at a fixed interval and schedules each clone's destruction as it is made.
 * Start() hands over the method by name, so the string there must match the operation listed in
 * Describe().
 */
#include "engine/demo/DemoSpawner.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {

DUSK_COMPONENT(DemoSpawner);

void DemoSpawner::Describe(TypeBuilder& b) {
    b.field("prefab", &DemoSpawner::prefab)
        .field("interval", &DemoSpawner::interval)
        .field("lifetime", &DemoSpawner::lifetime)
        .field("launch", &DemoSpawner::launch)
        .op("Spawn", &DemoSpawner::Spawn);
}

void DemoSpawner::Start() {
    if (!prefab) {
        Log::error("DemoSpawner on \"" + sceneObject().name + "\" has no prefab");
        setEnabled(false);
        return;
    }
    InvokeRepeating("Spawn", 0, interval);
}

void DemoSpawner::Spawn() {
    SceneObject* source = prefab.get();
    // Start() tested this once, but the reference may be empty by a later call.
    if (!source) return;
    // A spread from the seeded source keeps runs repeatable.
    Vec3 offset{engine().random.range(-1.0f, 1.0f), 0, 0};
    SceneObject& copy = engine().Instantiate(*source, transform().position() + offset);
    engine().Destroy(&copy, lifetime);
}

}  // namespace engine
