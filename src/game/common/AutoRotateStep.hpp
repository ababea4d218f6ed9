#pragma once
// Turns a target by a fixed angle in quick steps with a pause between them (a cog, a spinning
// blade). The loop starts when the object first shows and again each time it is enabled.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class AutoRotateStep : public engine::Component {
public:
    float delayOnStart = 0;
    float rate = 1;  // pause between turns
    float angleStep = 45;
    engine::Ref<engine::SceneObject> target;  // itself when empty
    float speedRotate = 10;  // progress of one turn per second

    void OnEnable() override;
    static void Describe(engine::TypeBuilder& b);

private:
    engine::Routine RotateCo();
    engine::RoutineHandle loop_;
};

}  // namespace game
