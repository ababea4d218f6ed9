/*
 * A hit starts a routine that interpolates the target's z angle from its present value, with the
 * animator's "open" flag held for the length of the turn.
 */
#include "game/world/RotateObjController.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

DUSK_COMPONENT(RotateObjController);

void RotateObjController::Describe(engine::TypeBuilder& b) {
    b.field("anim", &RotateObjController::anim)
        .field("angleStep", &RotateObjController::angleStep)
        .field("target", &RotateObjController::target)
        .field("speedRotate", &RotateObjController::speedRotate);
}

void RotateObjController::TakeDamage(int, engine::Vec2, engine::SceneObject*, engine::Vec3) {
    // Hits during a turn are ignored, not queued.
    if (isRotating || !target) return;
    if (engine::Animator* animator = anim.get()) animator->SetBool("open", true);
    StartRoutine(TurnCo());
}

engine::Routine RotateObjController::TurnCo() {
    isRotating = true;
    engine::SceneObject* turned = target.get();
    // Read once, so each frame interpolates between fixed ends: from 30 with a step of 45, halfway
    // is 52.5 and the end 75.
    const float from = turned ? turned->transform().eulerAngles().z : 0;
    const float to = from + angleStep;
    for (float p = 0; p < 1;) {
        co_await engine::NextFrame{};
        p = engine::math::clamp01(p + engine().time.deltaTime * speedRotate);
        // Fetched again after each wait, as the target may have gone meanwhile.
        if ((turned = target.get())) turned->transform().setEulerAngles({0, 0, engine::math::lerp(from, to, p)});
    }
    isRotating = false;
    if (engine::Animator* animator = anim.get()) animator->SetBool("open", false);
}

}  // namespace game
