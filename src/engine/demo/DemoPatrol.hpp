#pragma once
// Demo behaviour: walks between two points (offsets from where it starts) under a routine,
// pausing at each end.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class TypeBuilder;

class DemoPatrol : public Component {
public:
    Vec3 pointA{};
    Vec3 pointB{4, 0, 0};
    float speed = 2;
    float pause = 0.5f;

    void Start() override;
    static void Describe(TypeBuilder& b);

private:
    Routine Patrol();
};

}  // namespace engine
