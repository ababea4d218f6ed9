/*
 * Turns an object about the world z axis at a fixed rate whenever its position changed since the
 * last frame, however far it moved.
 */
#include "game/world/WheelRotation.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

DUSK_COMPONENT(WheelRotation);

void WheelRotation::Describe(engine::TypeBuilder& b) { b.field("speed", &WheelRotation::speed); }

// Start from the real position, or the first Update would see a move from the origin.
void WheelRotation::Start() { lastPos = transform().position().xy(); }

void WheelRotation::Update() {
    const engine::Vec2 pos = transform().position().xy();
    const float step = speed * engine().time.deltaTime;
    float turn = 0;
    if (pos.x > lastPos.x || pos.y > lastPos.y) turn = -step;
    else if (pos.x < lastPos.x || pos.y < lastPos.y) turn = step;
    if (turn != 0) transform().setRotation(engine::Quat::angleAxis(turn, {0, 0, 1}) * transform().rotation());
    lastPos = pos;
}

}  // namespace game
