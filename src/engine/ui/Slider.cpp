/*
 * Turns pointer positions into a value kept within a range, and mirrors that value in the anchors
 * of the fill and handle widgets. Pointer input passes through follow, setNormalizedValue and
 * setValue, so clamping, redraw and the event happen in one place.
 */
#include "engine/ui/Slider.hpp"

#include <cmath>

#include "engine/core/TypeBuilder.hpp"
#include "engine/ui/WidgetGroup.hpp"

namespace engine {

DUSK_COMPONENT(Slider);

void Slider::Describe(TypeBuilder& b) {
    b.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("interactable", &Slider::interactable)
        .field("value", &Slider::value_)
        .field("fill", &Slider::fill)
        .field("handle", &Slider::handle)
        .field("onValueChanged", &Slider::onValueChanged)
        .op("SetValue", &Slider::setValue);
}

// Content writes value_ directly, so it is brought into range here, without firing onValueChanged.
void Slider::OnEnable() {
    value_ = clamped(value_);
    showValue();
}

// Sorting the bounds lets minValue exceed maxValue, since std::clamp needs lo <= hi. NaN and both
// infinities give the lower bound.
float Slider::clamped(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (wholeNumbers) v = std::round(v);
    return std::isfinite(v) ? std::clamp(v, lo, hi) : lo;
}

void Slider::setValue(float v) {
    v = clamped(v);
    // Without this check, a drag that stays on one value would fire the event repeatedly.
    if (v == value_) return;
    value_ = v;
    showValue();
    onValueChanged.invoke(*this, "onValueChanged", value_);
}

float Slider::normalizedValue() const { return math::inverseLerp(minValue, maxValue, value_); }

void Slider::setNormalizedValue(float t) { setValue(math::lerpUnclamped(minValue, maxValue, math::clamp01(t))); }

bool Slider::canInteract() const {
    return interactable && isActiveAndEnabled() && WidgetGroup::allowsInteraction(sceneObject());
}

void Slider::showValue() {
    float t = normalizedValue();
    if (Widget* f = fill.get()) {
        f->anchorMin.x = 0;
        f->anchorMax.x = t;
    }
    if (Widget* h = handle.get()) h->anchorMin.x = h->anchorMax.x = t;
}

void Slider::follow(const PointerEventData& e) {
    if (!canInteract()) return;
    // A rectangle from x 200 with width 400 turns a press at 300 into 0.25; outside an interface
    // nothing changes.
    Rect r = Widget::frameOf(sceneObject()).value_or(WidgetFrame{}).screenRect();
    if (r.width > 0) setNormalizedValue((e.screenPosition.x - r.x) / r.width);
}

void Slider::OnPointerDown(const PointerEventData& e) { follow(e); }
void Slider::OnPointerDrag(const PointerEventData& e) { follow(e); }

}  // namespace engine
