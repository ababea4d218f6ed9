#pragma once
// Fades a level in from a solid colour as the scene starts, over a full-screen interface image
// (its own object's, unless set), then removes its object.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Image.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class CameraFadeInEffect : public engine::Component {
public:
    engine::Ref<engine::Image> overlay;  // drawn over the whole screen
    engine::Color color = engine::Color::black();
    float time = 1;
    float currentTime = 0;
    engine::Color colorLerp;

    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game
