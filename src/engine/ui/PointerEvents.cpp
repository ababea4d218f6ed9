/*
 * Turns the frame's pointer input into enter, exit, down, drag, up and click calls on interface
 * components, then lets menu navigation act on the keys. Each pointer id has a record of what it
 * hovers and what it pressed, kept from its press until its release. Positions arrive in reference
 * units and are scaled to the screen before the hit test, so the screen size has to be set to
 * match what is drawn.
 */
#include "engine/ui/PointerEvents.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/InterfaceLayout.hpp"

namespace engine {

PointerEvents& PointerEvents::of(Engine& engine) {
    if (auto* events = engine.system<PointerEvents>()) return *events;
    Input::of(engine);
    return engine.addSystem<PointerEvents>();
}

void PointerEvents::setScreenSize(Vec2 size) {
    // An empty size is ignored and the last good one stays in use.
    if (size.x > 0 && size.y > 0) screenSize_ = size;
}

Vec2 PointerEvents::toScreen(Vec2 reference) const {
    // Each axis scales on its own: a point a quarter of the way across the reference is a quarter
    // of the way across the screen, whatever its shape.
    return {reference.x * screenSize_.x / kReferenceScreenSize.x, reference.y * screenSize_.y / kReferenceScreenSize.y};
}

void PointerEvents::beginFrame(Engine& engine) {
    const Input& input = Input::of(engine);
    // Each delivery may change the interface, so every event sees a fresh layout.
    for (const PointerEvent& event : input.pointerEvents()) {
        layout_.rebuild(engine, screenSize_);
        handle(event, layout_);
    }
    // Runs after the pointer events, so it sees the interface as their handlers left it.
    if (MenuNavigation::triggered(input)) {
        layout_.rebuild(engine, screenSize_);
        navigation_.update(input, layout_, screenSize_);
    }
}

// Calls each active handler on the target. The state is tested here, at the last moment, because
// an earlier callback for the same event may have destroyed or hidden the target; null is accepted
// so that callers needn't check.
template <class F>
void PointerEvents::deliver(SceneObject* target, const PointerEventData& data, F&& call) {
    if (!target || target->destroyed() || !target->activeInHierarchy()) return;
    // Points at the caller's data, so it is cleared again before that goes out of scope.
    current_ = &data;
    // Index loop: a handler may add components.
    for (size_t i = 0; i < target->components().size(); ++i) {
        Component* c = target->components()[i].get();
        auto* handler = dynamic_cast<PointerHandler*>(c);
        if (!handler || c->destroyed() || !c->isActiveAndEnabled()) continue;
        target->engine().guarded(*c, "pointer", [&] { call(*handler); });
    }
    current_ = nullptr;
}

void PointerEvents::hover(Tracked& t, SceneObject* over, const PointerEventData& data) {
    if (t.hovered == over) return;
    SceneObject* left = t.hovered.get();
    // Stored before the calls, with exit sent before enter; moving within one object sends
    // neither.
    t.hovered = over;
    deliver(left, data, [&](PointerHandler& h) { h.OnPointerExit(data); });
    deliver(over, data, [&](PointerHandler& h) { h.OnPointerEnter(data); });
}

void PointerEvents::handle(const PointerEvent& event, const InterfaceLayout& layout) {
    const PointerEventData data{event.id, event.position, toScreen(event.position)};
    SceneObject* over = layout.handlerAt(data.screenPosition);
    auto it = std::find_if(tracked_.begin(), tracked_.end(), [&](const Tracked& t) { return t.id == event.id; });
    if (it == tracked_.end()) {
        // Tracking begins with a press, so moves of a pointer that isn't down reach no handler.
        if (event.phase != PointerPhase::Down) return;
        tracked_.push_back({event.id, {}, {}});
        it = tracked_.end() - 1;
    }
    // Callbacks may start other pointers' tracking; work on a copy and store it back.
    Tracked t = *it;
    switch (event.phase) {
        case PointerPhase::Down:
            hover(t, over, data);
            t.pressed = over;
            deliver(over, data, [&](PointerHandler& h) { h.OnPointerDown(data); });
            break;
        case PointerPhase::Move:
            hover(t, over, data);
            // Drags go to the object that was pressed, even when the pointer has left it.
            deliver(t.pressed.get(), data, [&](PointerHandler& h) { h.OnPointerDrag(data); });
            break;
        case PointerPhase::Up: {
            SceneObject* pressed = t.pressed.get();
            deliver(pressed, data, [&](PointerHandler& h) { h.OnPointerUp(data); });
            // A click needs the release over the object that was pressed, and comes after its
            // OnPointerUp.
            if (pressed && pressed == over) deliver(pressed, data, [&](PointerHandler& h) { h.OnPointerClick(data); });
            hover(t, nullptr, data);  // a lifted touch is over nothing
            break;
        }
    }
    // Looked up again because a callback that grows the list can invalidate the earlier iterator.
    auto again = std::find_if(tracked_.begin(), tracked_.end(), [&](const Tracked& x) { return x.id == event.id; });
    if (event.phase == PointerPhase::Up) tracked_.erase(again);
    else *again = t;
}

}  // namespace engine
