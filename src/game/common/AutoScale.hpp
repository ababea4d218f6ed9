#pragma once
// Breathes a target between two scales for ever: A to B at one speed, back at another.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class AutoScale : public engine::Component {
public:
    engine::Vec3 scaleA{1, 1, 1};
    engine::Vec3 scaleB{1.2f, 1.2f, 1.2f};
    float speedAB = 1;
    float speedBA = 2;
    engine::Ref<engine::SceneObject> target;  // itself when empty
    float percent = 0;
    bool isAB = true;

    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game
