#pragma once
// A collision probe: four short rays (left, right and two downward at the sides) against a mask,
// read by whoever uses it.
#include "engine/core/Component.hpp"
#include "engine/core/LayerMask.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class RayCastCheckCollision : public engine::Component {
public:
    struct Collison {
        bool isCollidingLeft = false;
        bool isCollidingRight = false;
        bool isCollidingBottomLeft = false;
        bool isCollidingBottomRight = false;
    };

    engine::Ref<engine::SceneObject> RaycastPoint;  // itself when empty
    engine::LayerMask CollisionMask;
    float rayLengthLeft = 1;
    float rayLengthRight = 1;
    float rayLengthBottom = 2;
    float rayBottomRange = 0.6f;
    Collison State;

    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder& b);

private:
    void Probe();
};

}  // namespace game
