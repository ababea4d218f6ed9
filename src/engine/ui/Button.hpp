#pragma once
// A pressable widget. A pointer going down on it fires onPress, its lifting fires onRelease (also
// when it lifts elsewhere) and then onClick if it lifts over the button; onEnter and onExit follow
// the pointers over it. With several pointers on one button, onPress fires for the first and
// onRelease for the last. Only an interactable button (its own flag and every WidgetGroup above it)
// starts a press, an enter or a click; a press it started always gets its release, so a hold
// button never sticks. Disabling the button drops its pointers without events.
// The colours tint its target graphic (its own object's graphic unless set) by state.
// Keyboard and gamepad menus (MenuNavigation) move between navigable buttons; leave navigable off
// for on-screen game controls.
#include <vector>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/PointerHandler.hpp"
#include "engine/ui/WidgetEvent.hpp"

namespace engine {

class TypeBuilder;

class Button : public Component, public PointerHandler {
public:
    bool interactable = true;
    bool navigable = true;
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{1, 0.9f, 0.55f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    WidgetEvent onClick, onPress, onRelease, onEnter, onExit;

    static void Describe(TypeBuilder& b);
    void Reserve() override;
    void Start() override;
    void OnDisable() override;

    // Interactable here and in every group above, while active and enabled.
    bool canInteract() const;
    bool pressed() const { return !state_.value.pressing.empty(); }
    // A click from the keyboard or gamepad.
    void Submit();
    // Puts the state colour on the target graphic.
    void applyTint(bool selected);

    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;

private:
    struct State {
        std::vector<int> pressing;  // pointers whose press fired
        std::vector<int> hovering;  // pointers whose enter fired
        std::vector<int> armed;     // pointers that may still click
    };
    Graphic* graphic() const;
    void fire(const WidgetEvent& event, const char* name);
    RuntimeState<State> state_;
};

}  // namespace engine
