#pragma once
// The interface overlay that covers the screen at level ends, boss deaths, story screens and
// dialogue ends: an Image under a WidgetGroup whose transparency fades. Reached through `instance`.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/WidgetGroup.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class BlackScreenUI : public engine::Component {
public:
    static inline engine::Ref<BlackScreenUI> instance;

    engine::Ref<engine::WidgetGroup> canvas;  // its transparency covers everything under it
    engine::Ref<engine::Image> image;

    void Awake() override;
    static void Describe(engine::TypeBuilder& b);

    // From clear to covered in `timer` seconds, black or in `color`.
    void Show(float timer);
    void Show(float timer, engine::Color color);
    // From covered to clear.
    void Hide(float timer);
};

}  // namespace game
