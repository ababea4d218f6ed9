/*
 * Adds a fixed turn to the local rotation on each update, so the spin follows the parent.
 */
#include "game/world/RotateAround.hpp"

#include <cmath>

#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

DUSK_COMPONENT(RotateAround);

void RotateAround::Describe(engine::TypeBuilder& b) {
    b.field("rotateType", &RotateAround::rotateType).field("speed", &RotateAround::speed);
}

void RotateAround::Update() {
    // The sign of speed is dropped: with Clk, both 0.5 and -0.5 give -0.5.
    const float step = std::fabs(speed) * (rotateType == Type::Clk ? -1.0f : 1.0f);
    engine::Transform& t = transform();
    t.setLocalRotation(t.localRotation() * engine::Quat::angleAxis(step, {0, 0, 1}));
}

}  // namespace game
