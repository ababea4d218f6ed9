/*
 * A single routine does the turning: it waits delayOnStart, then alternates a turn of angleStep
 * with a pause of rate seconds. loop_ keeps its handle so that OnEnable can replace it.
 */
#include "game/common/AutoRotateStep.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

DUSK_COMPONENT(AutoRotateStep);

void AutoRotateStep::Describe(engine::TypeBuilder& b) {
    b.field("delayOnStart", &AutoRotateStep::delayOnStart)
        .field("rate", &AutoRotateStep::rate)
        .field("angleStep", &AutoRotateStep::angleStep)
        .field("target", &AutoRotateStep::target)
        .field("speedRotate", &AutoRotateStep::speedRotate);
}

// A deactivation ended the loop; a plain disable did not, so the old one is stopped first.
void AutoRotateStep::OnEnable() {
    StopRoutine(loop_);
    loop_ = StartRoutine(RotateCo());
}

engine::Routine AutoRotateStep::RotateCo() {
    co_await engine::WaitSeconds{delayOnStart};
    for (;;) {
        engine::SceneObject* turned = target ? target.get() : &sceneObject();
        if (!turned) co_return;
        // Both ends are fixed before the turn, so frame times cannot change the total: from 90
        // with a step of 45 it ends at 135.
        const float from = turned->transform().localEulerAngles().z, to = from + angleStep;
        for (float p = 0; p < 1;) {
            // At speedRotate 10 and 0.02-second frames, p grows by 0.2 a frame. The clamp stops a
            // long frame from overshooting.
            p = engine::math::clamp01(p + engine().time.deltaTime * speedRotate);
            if (!(turned = target ? target.get() : &sceneObject())) co_return;
            turned->transform().setLocalEulerAngles({0, 0, engine::math::lerp(from, to, p)});
            if (p < 1) co_await engine::NextFrame{};
        }
        co_await engine::WaitSeconds{rate};
    }
}

}  // namespace game
