#pragma once
// Turns its object for ever about the depth axis.
#include "engine/core/Component.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class AutoRotate : public engine::Component {
public:
    float speed = 100;  // degrees per second

    void Update() override;
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game
