#pragma once
// The on-screen buttons of a layout, made for thumbs. It sits on the layout's object, whose own
// (clear) image takes every touch of the layout; the buttons' drawings no longer take touches
// themselves. For each finger it picks the button whose drawing is under it, else, within
// touchMargin of several drawings, the nearest, so the enlarged areas never overlap. A finger that
// slides from one button onto another releases the first and presses the second. The buttons get
// the usual pointer callbacks (press, release, click, enter, exit), so their bindings are unchanged.
// While the keyboard or a gamepad is used the layout fades out; the next touch brings it back.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/PointerHandler.hpp"
#include "engine/ui/WidgetGroup.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class TouchControls : public engine::Component, public engine::PointerHandler {
public:
    float touchMargin = 48;  // reference units a touch area reaches beyond its button's drawing
    engine::Ref<engine::WidgetGroup> group;  // faded while keys are used; the object's own when unset

    void Start() override;
    void Update() override;
    void OnDisable() override;
    static void Describe(engine::TypeBuilder& b);

    // The button a touch at this screen point presses, or null.
    engine::SceneObject* buttonAt(engine::Vec2 screenPoint) const;
    bool hidden() const { return hidden_; }

    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerDrag(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;

private:
    struct Finger {
        int id;
        engine::Ref<engine::SceneObject> on;
    };
    Finger* finger(int id);
    void moveTo(Finger& f, engine::SceneObject* button, const engine::PointerEventData& e);
    void setHidden(bool hidden);

    std::vector<Finger> fingers_;
    bool hidden_ = false;
};

}  // namespace game
