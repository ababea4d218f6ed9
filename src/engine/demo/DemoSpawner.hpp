#pragma once
// Demo behaviour: on a repeating schedule, clones a template next to itself and lets each clone
// live for `lifetime` seconds.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

class SceneObject;
class TypeBuilder;

class DemoSpawner : public Component {
public:
    Ref<SceneObject> prefab;
    float interval = 1;
    float lifetime = 2.5f;
    Vec3 launch{0, 3, 0};

    void Start() override;
    void Spawn();
    static void Describe(TypeBuilder& b);
};

}  // namespace engine
