/*
 * Turns pointer callbacks into button events by keeping three lists of pointer ids: presses,
 * hovers and pending clicks. Enter, down and click need canInteract(), while exit and up only ask
 * whether the id is listed, so a press can still end after interactable is switched off. The lists
 * change before an event fires, so a binding that asks pressed() sees the new state. applyTint
 * reads the same state but is not called from here when it changes; the drawing pass calls it.
 */
#include "engine/ui/Button.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/ui/WidgetGroup.hpp"

namespace engine {

DUSK_COMPONENT(Button);

void Button::Describe(TypeBuilder& b) {
    b.field("interactable", &Button::interactable)
        .field("navigable", &Button::navigable)
        .field("targetGraphic", &Button::targetGraphic)
        .field("normalColor", &Button::normalColor)
        .field("highlightedColor", &Button::highlightedColor)
        .field("pressedColor", &Button::pressedColor)
        .field("selectedColor", &Button::selectedColor)
        .field("disabledColor", &Button::disabledColor)
        .field("onClick", &Button::onClick)
        .field("onPress", &Button::onPress)
        .field("onRelease", &Button::onRelease)
        .field("onEnter", &Button::onEnter)
        .field("onExit", &Button::onExit)
        .op("Submit", &Button::Submit);
}

namespace {

// Removes the first match only and tells whether there was one. Callers use the result as proof
// that this pointer's start was accepted, so an unknown id has no effect.
bool take(std::vector<int>& ids, int id) {
    auto it = std::find(ids.begin(), ids.end(), id);
    if (it == ids.end()) return false;
    ids.erase(it);
    return true;
}

}  // namespace

void Button::Start() {
    // A binding to an object that cannot take the call is a set-up error worth one line each.
    for (const auto* event : {&onClick, &onPress, &onRelease, &onEnter, &onExit})
        for (const OperationBinding& b : event->bindings)
            if (!b.reachable())
                Log::error("Button \"" + sceneObject().name + "\": nothing on \"" + (b.target ? b.target->name : "?") +
                           "\" has the operation " + b.describe() + "; that binding does nothing");
}

// Room for a mouse and a few fingers at once; the lists keep it when cleared.
void Button::Reserve() {
    constexpr size_t kPointers = 4;
    for (std::vector<int>* list : {&state_.value.pressing, &state_.value.hovering, &state_.value.armed}) list->reserve(kPointers);
}

void Button::OnDisable() {
    // Once the ids are gone, a later up, exit or click from the same pointer fails in take() and
    // fires nothing.
    for (std::vector<int>* list : {&state_.value.pressing, &state_.value.hovering, &state_.value.armed}) list->clear();
}

bool Button::canInteract() const {
    return interactable && isActiveAndEnabled() && WidgetGroup::allowsInteraction(sceneObject());
}

Graphic* Button::graphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return GetComponent<Graphic>();
}

void Button::applyTint(bool selected) {
    Graphic* g = graphic();
    if (!g) return;
    // The order is the priority: disabled hides a press that is still held, a press hides
    // selection, and selection hides hovering.
    if (!canInteract()) g->setTint(disabledColor);
    else if (pressed()) g->setTint(pressedColor);
    else if (selected) g->setTint(selectedColor);
    else if (!state_.value.hovering.empty()) g->setTint(highlightedColor);
    else g->setTint(normalColor);
}

void Button::fire(const WidgetEvent& event, const char* name) {
    event.invoke(*this, name);
}

void Button::Submit() {
    if (canInteract()) fire(onClick, "onClick");
}

void Button::OnPointerEnter(const PointerEventData& e) {
    if (!canInteract()) return;
    auto& hovering = state_.value.hovering;
    hovering.push_back(e.pointerId);
    // Only the step from none to one fires: with pointers 1 and 2 entering in turn, the second is
    // listed silently.
    if (hovering.size() == 1) fire(onEnter, "onEnter");
}

void Button::OnPointerExit(const PointerEventData& e) {
    if (take(state_.value.hovering, e.pointerId) && state_.value.hovering.empty()) fire(onExit, "onExit");
}

void Button::OnPointerDown(const PointerEventData& e) {
    State& s = state_.value;
    // A press that lifted elsewhere leaves its id armed, as only a click takes it out. Dropping it
    // before the interactable check keeps that old press from allowing a click now.
    take(s.armed, e.pointerId);
    if (!canInteract()) return;
    s.armed.push_back(e.pointerId);
    s.pressing.push_back(e.pointerId);
    if (s.pressing.size() == 1) fire(onPress, "onPress");
}

void Button::OnPointerUp(const PointerEventData& e) {
    if (take(state_.value.pressing, e.pointerId) && state_.value.pressing.empty()) fire(onRelease, "onRelease");
}

void Button::OnPointerClick(const PointerEventData& e) {
    // take() comes first so the arm is used up even when the button has become non-interactable
    // and no click fires.
    if (take(state_.value.armed, e.pointerId) && canInteract()) fire(onClick, "onClick");
}

}  // namespace engine
