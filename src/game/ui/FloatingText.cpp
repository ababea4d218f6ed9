/*
 * Keeps an interface text over a point in the world: SetText stores the words, colour and
 * position, and LateUpdate turns the position into screen coordinates through the main camera and
 * moves the widget there.
 */
#include "game/ui/FloatingText.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "engine/ui/Widget.hpp"

namespace game {

DUSK_COMPONENT(FloatingText);

void FloatingText::Describe(engine::TypeBuilder& b) {
    b.field("floatingText", &FloatingText::floatingText).field("currentPos", &FloatingText::currentPos);
}

void FloatingText::Awake() {
    // A text set in the template wins; the search among the children is only the fallback.
    if (!floatingText) floatingText = sceneObject().GetComponentInChildren<engine::Text>(true);
}

// After the camera has followed the character, so the text sits on this frame's picture.
void FloatingText::LateUpdate() {
    engine::Camera* camera = engine::Camera::main().get();
    auto* widget = GetComponent<engine::Widget>();
    // Without a main camera or a Widget the text stays where it was last placed.
    if (!camera || !widget) return;
    const engine::Vec2 screen = engine::PointerEvents::of(engine()).screenSize();
    widget->placeAt(camera->worldToScreen({currentPos.x, currentPos.y, 0}, screen));
}

void FloatingText::SetText(const std::string& text, engine::Color color) {
    if (engine::Text* t = floatingText.get()) {
        t->color = color;
        t->text = text;
    }
}

void FloatingText::SetText(const std::string& text, engine::Color color, engine::Vec2 worldPos) {
    currentPos = worldPos;
    SetText(text, color);
    // Placed at once, so a reused text need not wait for the next LateUpdate to leave its old
    // position.
    LateUpdate();
}

}  // namespace game
