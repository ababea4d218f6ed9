/*
 * Maps an interface root onto the screen: it picks a scale from the reference resolution, takes
 * off the reserved strips and returns the frame its subtree is laid out in. The screen size comes
 * from PointerEvents, which Awake adds together with the overlay.
 */
#include "engine/ui/UiRoot.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/ui/InterfaceOverlay.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "engine/ui/ScreenInsets.hpp"
#include "engine/ui/Widget.hpp"

namespace engine {

DUSK_COMPONENT(UiRoot);

void UiRoot::Describe(TypeBuilder& b) {
    b.field("referenceResolution", &UiRoot::referenceResolution)
        .field("matchWidthOrHeight", &UiRoot::matchWidthOrHeight)
        .field("sortingOrder", &UiRoot::sortingOrder);
}

// The interface takes pointers and goes on screen as soon as it exists.
void UiRoot::Awake() {
    PointerEvents::of(engine());
    InterfaceOverlay::of(engine());
}

// With a 1280x720 reference and an even blend, a 2560x720 screen gives logarithms 1 and 0, so the
// scale is 2^0.5, about 1.41. The fallback of 1 keeps frameFor's divisions finite.
float UiRoot::scaleFor(Vec2 screenSize) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) return 1;
    float byWidth = std::log2(screenSize.x / referenceResolution.x);
    float byHeight = std::log2(screenSize.y / referenceResolution.y);
    return std::exp2(math::lerp(byWidth, byHeight, matchWidthOrHeight));
}

WidgetFrame UiRoot::frameFor(Vec2 screenSize) const {
    float top = 0, bottom = 0;
    if (const ScreenInsets* insets = engine().system<ScreenInsets>()) {
        const float perReference = screenSize.y / kReferenceScreenSize.y;
        top = std::clamp(insets->top * perReference, 0.0f, screenSize.y);
        bottom = std::clamp(insets->bottom * perReference, 0.0f, screenSize.y - top);
    }
    float s = scaleFor({screenSize.x, screenSize.y - top - bottom});
    WidgetFrame f;
    // Dividing by s makes the rectangle fill the free area exactly: layout y 0 lands on the bottom
    // strip's upper edge, and the rectangle's top on the top strip's lower edge.
    f.rect = {0, 0, screenSize.x / s, (screenSize.y - top - bottom) / s};
    f.offset = {0, screenSize.y - bottom};
    f.scale = {s, -s};
    return f;
}

float UiRoot::scale() const { return scaleFor(PointerEvents::of(engine()).screenSize()); }
WidgetFrame UiRoot::frame() const { return frameFor(PointerEvents::of(engine()).screenSize()); }

bool UiRoot::adopt(SceneObject& widget, Vec2 screenPoint) {
    Widget* w = widget.GetComponent<Widget>();
    if (!w) return false;
    // Reparenting comes first because placeAt measures against the new parent's frame.
    widget.transform().setParent(&sceneObject(), false);
    return w->placeAt(screenPoint);
}

}  // namespace engine
