#pragma once
// A rectangle of the interface, placed in its parent's rectangle (the screen for a child of the
// UiRoot). Layout space has its origin bottom-left and y up, in reference units:
//   anchorMin/anchorMax  corners of the anchor box, as fractions of the parent's rectangle
//   pivot                the point of this rectangle (fractions of its size) that the position moves
//   anchoredPosition     the pivot's offset from its point in the anchor box
//   sizeDelta            size beyond the anchor box (the whole size when both anchors are equal)
// The object's local scale (x, y) scales the widget and its children about the pivot. Objects
// without a Widget inside an interface pass their parent's rectangle on unchanged.
#include <optional>

#include "engine/core/Component.hpp"
#include "engine/ui/WidgetFrame.hpp"

namespace engine {

class TypeBuilder;

class Widget : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    static void Describe(TypeBuilder& b);

    // This widget's frame inside its parent's.
    WidgetFrame frameWithin(const WidgetFrame& parent) const;
    // The frame of any object of an interface (a UiRoot's object gets the whole screen); nothing for
    // an object outside one.
    static std::optional<WidgetFrame> frameOf(const SceneObject& object);
    // On the screen the interface is drawn on now; an empty rectangle outside an interface.
    Rect screenRect() const;
    // Moves the pivot onto a screen point by changing anchoredPosition; false when the widget is
    // outside an interface or its parent is scaled to nothing.
    bool placeAt(Vec2 screenPoint);
};

}  // namespace engine
