/*
 * Runs percent from 0 up to 1 and blends the target's scale by it, with isAB choosing both
 * direction and speed. The frame after percent reaches 1 resets it and flips the direction.
 */
#include "game/common/AutoScale.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

DUSK_COMPONENT(AutoScale);

void AutoScale::Describe(engine::TypeBuilder& b) {
    b.field("scaleA", &AutoScale::scaleA)
        .field("scaleB", &AutoScale::scaleB)
        .field("speedAB", &AutoScale::speedAB)
        .field("speedBA", &AutoScale::speedBA)
        .field("target", &AutoScale::target)
        .field("isAB", &AutoScale::isAB);
}

void AutoScale::Start() {
    if (!target) target = &sceneObject();
    percent = 0;
}

void AutoScale::Update() {
    engine::SceneObject* scaled = target.get();
    if (!scaled) return;
    if (percent >= 1) {
        // The turn-around frame does not scale.
        percent = 0;
        isAB = !isAB;
        return;
    }
    // With the default speeds, A to B takes about one second and the way back about half a second.
    percent += (isAB ? speedAB : speedBA) * engine().time.deltaTime;
    scaled->transform().setLocalScale(isAB ? engine::math::lerp(scaleA, scaleB, percent) : engine::math::lerp(scaleB, scaleA, percent));
}

}  // namespace game
