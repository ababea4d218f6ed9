#pragma once
// Scrolls a repeating water texture sideways with game time.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/RepeatingBackground.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class WaterScrollingEffect : public engine::Component {
public:
    float speed = 0;  // texture widths per second
    engine::Ref<engine::RepeatingBackground> water;

    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game
