#pragma once
// Throws its object out with a random push when it starts, and removes it timeToLive later.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/Body.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class SpawnItem : public engine::Component {
public:
    float timeToLive = 5;
    engine::Vec2 minForce;
    engine::Vec2 maxForce;
    engine::Ref<engine::Body> rig;

    void Start() override;
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game
