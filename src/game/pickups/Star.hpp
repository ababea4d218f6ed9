#pragma once
// Added to a coin by the magnet, once per physics step in reach: pulls its object straight toward
// the character, never past it. Several add up.
#include "engine/core/Component.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class Star : public engine::Component {
public:
    float speed = 2;
    void Update() override;
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game
