/*
 * Computes where widgets sit by passing frames down from the interface root. frameOf climbs to the
 * UiRoot, then applies each widget's anchors, pivot and scale on the way back; placeAt runs the
 * same mapping backwards. No frame is stored here, so each query sees the current fields.
 */
#include "engine/ui/Widget.hpp"

#include "engine/core/TypeBuilder.hpp"
#include "engine/ui/UiRoot.hpp"

namespace engine {

DUSK_COMPONENT(Widget);

void Widget::Describe(TypeBuilder& b) {
    b.field("anchorMin", &Widget::anchorMin)
        .field("anchorMax", &Widget::anchorMax)
        .field("pivot", &Widget::pivot)
        .field("anchoredPosition", &Widget::anchoredPosition)
        .field("sizeDelta", &Widget::sizeDelta);
}

namespace {

struct Placement {
    Vec2 anchorPoint;  // where the pivot sits with a zero anchoredPosition
    Vec2 size;
};

// Along one axis, a parent of width 1000 at 0 with anchors 0.25 and 0.75, sizeDelta 20 and pivot
// 0.5 gives size 520 and anchor point 500. A negative sizeDelta can shrink the size only to 0.
Placement place(const Widget& w, const Rect& parent) {
    Vec2 origin{parent.x, parent.y};
    Vec2 extent{parent.width, parent.height};
    Vec2 lo{origin.x + w.anchorMin.x * extent.x, origin.y + w.anchorMin.y * extent.y};
    Vec2 hi{origin.x + w.anchorMax.x * extent.x, origin.y + w.anchorMax.y * extent.y};
    Vec2 size{std::max(0.0f, hi.x - lo.x + w.sizeDelta.x), std::max(0.0f, hi.y - lo.y + w.sizeDelta.y)};
    return {{lo.x + (hi.x - lo.x) * w.pivot.x, lo.y + (hi.y - lo.y) * w.pivot.y}, size};
}

}  // namespace

WidgetFrame Widget::frameWithin(const WidgetFrame& parent) const {
    Placement p = place(*this, parent.rect);
    Vec2 at = p.anchorPoint + anchoredPosition;
    Vec3 s = transform().localScale();
    WidgetFrame f;
    // The rectangle stays unscaled; the widget's own scale goes into the mapping only, or it would
    // count twice.
    f.rect = {at.x - pivot.x * p.size.x, at.y - pivot.y * p.size.y, p.size.x, p.size.y};
    // Scaling about the pivot: parent point = at + s * (q - at).
    f.offset = {parent.offset.x + parent.scale.x * at.x * (1 - s.x), parent.offset.y + parent.scale.y * at.y * (1 - s.y)};
    f.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
    return f;
}

std::optional<WidgetFrame> Widget::frameOf(const SceneObject& object) {
    if (auto* root = object.GetComponent<UiRoot>()) return root->frame();
    SceneObject* parent = object.transform().parent();
    // Reaching the top without a UiRoot means the object is outside an interface, and that empty
    // result passes down to the caller.
    if (!parent) return std::nullopt;
    auto frame = frameOf(*parent);
    if (!frame) return std::nullopt;
    if (auto* widget = object.GetComponent<Widget>()) return widget->frameWithin(*frame);
    return frame;
}

Rect Widget::screenRect() const {
    auto frame = frameOf(sceneObject());
    return frame ? frame->screenRect() : Rect{};
}

bool Widget::placeAt(Vec2 screenPoint) {
    SceneObject* parent = sceneObject().transform().parent();
    auto parentFrame = parent ? frameOf(*parent) : std::nullopt;
    if (!parentFrame) return false;
    auto local = parentFrame->toLayout(screenPoint);
    if (!local) return false;
    // Inverts the sum in frameWithin: pivot = anchorPoint + anchoredPosition.
    anchoredPosition = *local - place(*this, parentFrame->rect).anchorPoint;
    return true;
}

}  // namespace engine
