#pragma once
// A slow parallax layer: it moves `speed` percent of the way the main camera moves.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class FollowPlayerOffset : public engine::Component {
public:
    float speed = 1;
    engine::Vec3 originalCamera, originalThis, newPos;

    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game
