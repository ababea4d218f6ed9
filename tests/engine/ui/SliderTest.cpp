/*
 * Checks a slider from three sides: values set by code, values set by a pointer, and the value
 * passed on to bindings. Setting a value clamps it, moves the anchors of the fill and handle, and
 * notifies listeners if it changed; the fixture records each notified value.
 */
#include "engine/ui/Slider.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.hpp"

namespace uitest {
namespace {

class Sliders : public UiFixture {
protected:
    Sliders() {
        // 400 units wide from x = 440 to 840, at y = 360; a fill and a handle inside it.
        SceneObject& o = widget(*root, "Volume", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40});
        o.AddComponent<Image>();
        SceneObject& fill = widget(o, "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        SceneObject& handle = widget(o, "Handle", {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {20, 0});
        slider = o.AddComponent<Slider>();
        slider->fill = fill.GetComponent<Widget>();
        slider->handle = handle.GetComponent<Widget>();
        // The value is already updated when listeners run, so reading it back gives the new one.
        slider->onValueChanged.addListener(*probe, [this] { changes.push_back(slider->value()); });
    }
    Slider* slider;
    std::vector<float> changes;
};

TEST_F(Sliders, ValuesAreClampedRoundedAndShownByFillAndHandle) {
    slider->minValue = 10;
    slider->maxValue = 20;
    struct Case {
        float set, value, normalized;
    };
    // The normalized value is the share of the range: 12.5 gives (12.5 - 10) / (20 - 10) = 0.25.
    // NaN falls back to the minimum.
    for (const Case& c : {Case{15, 15, 0.5f}, Case{25, 20, 1}, Case{-3, 10, 0}, Case{NAN, 10, 0}, Case{12.5f, 12.5f, 0.25f}}) {
        slider->setValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.value) << c.set;
        EXPECT_FLOAT_EQ(slider->normalizedValue(), c.normalized) << c.set;
        EXPECT_FLOAT_EQ(slider->fill->anchorMax.x, c.normalized);
        EXPECT_FLOAT_EQ(slider->handle->anchorMin.x, c.normalized);
    }
    // Five sets give four changes, because -3 and NaN both end at 10.
    EXPECT_EQ(changes, (std::vector<float>{15, 20, 10, 12.5f}));  // setting the same value again is no change
    slider->wholeNumbers = true;
    slider->setValue(16.6f);
    EXPECT_FLOAT_EQ(slider->value(), 17);
    Rect handle = slider->handle->screenRect();
    // 17 is 0.7 of the way from 10 to 20, so the handle's centre is at 440 + 280 = 720.
    EXPECT_NEAR(handle.x + handle.width / 2, 440 + 400 * 0.7f, 0.01f);
}

TEST_F(Sliders, PressingAndDraggingFollowThePointer) {
    // The range is 0 to 1 here: (540 - 440) / 400 = 0.25.
    down(1, {540, 360});  // a quarter of the way across
    frames(1);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    move(1, {1000, 500});  // dragged past the end, off the slider: still its drag
    frames(1);
    EXPECT_FLOAT_EQ(slider->value(), 1);
    up(1, {1000, 500});
    // This point is the slider's left end, so following it would drop the value to 0.
    move(2, {440, 360});  // a pointer that never went down moves nothing
    frames(1);
    EXPECT_FLOAT_EQ(slider->value(), 1);
    slider->interactable = false;
    tap({440, 360});
    EXPECT_FLOAT_EQ(slider->value(), 1);
}

TEST_F(Sliders, BindingsWithoutAnArgumentReceiveTheValue) {
    OperationBinding b;
    b.target = &probe->sceneObject();
    b.operation = "TakeFloat";
    slider->onValueChanged.bindings.push_back(b);
    // The first binding is already stored, so b can be reused; a binding with its own argument
    // passes that instead of the value.
    b.operation = "TakeString";
    b.argument = std::string("changed");
    slider->onValueChanged.bindings.push_back(b);
    slider->setValue(0.75f);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Float:0.750000", "String:changed"}));
}

}  // namespace
}  // namespace uitest
