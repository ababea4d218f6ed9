#pragma once
// The dash button: a press (or the dash key) dashes, then the button rests for its cool-down,
// shortened by the "doggeRecharge" upgrade, with its image filling up as it recovers.
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/WidgetGroup.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class CooldownBtn : public engine::Component {
public:
    float coolDown = 3;
    float reduceTime = 0;
    float coolDownCounter = 0;
    engine::Ref<engine::Image> image;  // these three default to the same object's
    engine::Ref<engine::Button> btn;
    bool allowWork = true;  // the cool-down has elapsed
    bool canUse = true;     // interactable and taking touches
    float holdCounter = 0;
    engine::Ref<engine::WidgetGroup> canvasGroup;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    static void Describe(engine::TypeBuilder& b);

    void OnBtnPress();
};

}  // namespace game
