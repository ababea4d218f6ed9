#pragma once
// A coin's magnet pull, switched on by the magnet once the coin is in reach: pulls its object
// straight toward the character, never past it.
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
