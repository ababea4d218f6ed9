#pragma once
// A wheel that turns as its object moves: clockwise going right or up, the other way going left or
// straight down.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class WheelRotation : public engine::Component {
public:
    float speed = 300;  // degrees per second
    engine::Vec2 lastPos;

    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game
