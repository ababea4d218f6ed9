#pragma once
// A value between minValue and maxValue, shown by a fill widget that grows from the left and a
// handle widget that sits at the value (both optional, usually children). Pointers pressing or
// dragging on an interactable slider set the value from their position across its rectangle.
// onValueChanged fires on every change; bindings without an argument receive the value (float).
#include "engine/core/Component.hpp"
#include "engine/ui/PointerHandler.hpp"
#include "engine/ui/Widget.hpp"
#include "engine/ui/WidgetEvent.hpp"

namespace engine {

class TypeBuilder;

class Slider : public Component, public PointerHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Ref<Widget> fill;
    Ref<Widget> handle;
    WidgetEvent onValueChanged;

    static void Describe(TypeBuilder& b);
    void OnEnable() override;

    float value() const { return value_; }
    // Clamped to the range (rounded with wholeNumbers); fires onValueChanged when it changes.
    void setValue(float v);
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;
    void setNormalizedValue(float t);
    bool canInteract() const;

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerDrag(const PointerEventData& e) override;

private:
    float clamped(float v) const;
    void showValue();
    void follow(const PointerEventData& e);
    float value_ = 0;
};

}  // namespace engine
