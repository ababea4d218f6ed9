/*
 * Turns the object a little each frame, scaled by frame time so the speed does not depend on the
 * frame rate.
 */
#include "game/common/AutoRotate.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

DUSK_COMPONENT(AutoRotate);

void AutoRotate::Describe(engine::TypeBuilder& b) { b.field("speed", &AutoRotate::speed); }

void AutoRotate::Update() {
    engine::Transform& t = transform();
    // At speed 100, a 0.02-second frame adds 2 degrees.
    t.setLocalRotation(engine::Quat::angleAxis(speed * engine().time.deltaTime, {0, 0, 1}) * t.localRotation());
}

}  // namespace game
