#pragma once
// The splash: waits `delay` seconds, then loads `sceneLoad` in the background, showing the progress
// on a slider and as a percentage.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class FlashScene : public engine::Component {
public:
    std::string sceneLoad = "scene name";
    float delay = 2;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> progressText;

    void Start() override;
    static void Describe(engine::TypeBuilder& b);

private:
    engine::Routine LoadCo();
};

}  // namespace game
