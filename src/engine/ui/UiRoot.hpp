#pragma once
// The root of an interface: its object's subtree is laid out over the whole screen and drawn over
// the world. Sizes are authored for the reference resolution; the scale follows the screen, between
// matching its width (matchWidthOrHeight 0) and its height (1) on a logarithmic blend.
// Roots draw in sortingOrder, then creation order; a later root is in front and takes pointers first.
// Strips the screen reserves at its top and bottom (ScreenInsets) are left out of every root.
#include "engine/core/Component.hpp"
#include "engine/ui/WidgetFrame.hpp"

namespace engine {

class TypeBuilder;

class UiRoot : public Component {
public:
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    static void Describe(TypeBuilder& b);
    void Awake() override;

    // Screen pixels per reference unit on a screen of that size.
    float scaleFor(Vec2 screenSize) const;
    // The frame of the root's own object: the whole screen.
    WidgetFrame frameFor(Vec2 screenSize) const;
    // As above, for the screen the interface is drawn on now (PointerEvents::screenSize).
    float scale() const;
    WidgetFrame frame() const;

    // Moves `widget` under this root and places its pivot at a screen point (a touch, say); false
    // (and the widget left where it was) when it has no Widget.
    bool adopt(SceneObject& widget, Vec2 screenPoint);
};

}  // namespace engine
