/*
 * Moves an object back and forth between two points, one step per frame. The routine launched by
 * Start() works out both end points once, before its loop, so later changes to pointA or pointB
 * have no effect, while speed and pause are read afresh.
 */
#include "engine/demo/DemoPatrol.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {

DUSK_COMPONENT(DemoPatrol);

void DemoPatrol::Describe(TypeBuilder& b) {
    b.field("pointA", &DemoPatrol::pointA)
        .field("pointB", &DemoPatrol::pointB)
        .field("speed", &DemoPatrol::speed)
        .field("pause", &DemoPatrol::pause);
}

void DemoPatrol::Start() { StartRoutine(Patrol()); }

Routine DemoPatrol::Patrol() {
    const Vec3 origin = transform().position();
    const Vec3 a = origin + pointA, b = origin + pointB;
    Vec3 target = b;
    for (;;) {
        while (Vec3::distance(transform().position(), target) > 1e-4f) {
            transform().setPosition(math::moveTowards(transform().position(), target, speed * engine().time.deltaTime));
            co_await NextFrame{};
        }
        co_await WaitSeconds{pause};
        // target is an exact copy of a or b, so comparing floats for equality works here.
        target = target == b ? a : b;
    }
}

}  // namespace engine
