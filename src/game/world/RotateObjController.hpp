#pragma once
// A turnstile: each hit turns its target by `angleStep` degrees, at `speedRotate` turns per second.
#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/core/ICanTakeDamage.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class RotateObjController : public engine::Component, public ICanTakeDamage {
public:
    engine::Ref<engine::Animator> anim;
    float angleStep = 45;
    engine::Ref<engine::SceneObject> target;
    float speedRotate = 10;
    bool isRotating = false;

    static void Describe(engine::TypeBuilder& b);
    void TakeDamage(int damage, engine::Vec2 force, engine::SceneObject* instigator, engine::Vec3 hitPoint) override;

private:
    engine::Routine TurnCo();
};

}  // namespace game
