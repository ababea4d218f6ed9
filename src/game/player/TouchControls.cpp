/*
 * Routes each finger's touches to the buttons of a layout. Pointer events arrive at this
 * component, buttonAt picks a button by distance, and moveTo or OnPointerUp passes the matching
 * callbacks on through deliver. fingers_ remembers which button each pointer id is holding, so
 * several fingers work independently. Update separately watches raw input to show or hide the
 * layout.
 */
#include "game/player/TouchControls.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/UiRoot.hpp"
#include "engine/ui/Widget.hpp"

namespace game {

DUSK_COMPONENT(TouchControls);

namespace {

// How far a point lies outside a rectangle (0 inside).
float distanceTo(const engine::Rect& r, engine::Vec2 p) {
    // On each axis at most one of the outer terms is positive: for a span from 10 to 30, a point
    // at 35 gives 5 and a point at 20 gives 0.
    float dx = std::max({r.x - p.x, 0.0f, p.x - (r.x + r.width)});
    float dy = std::max({r.y - p.y, 0.0f, p.y - (r.y + r.height)});
    return std::sqrt(dx * dx + dy * dy);
}

// Every pointer callback of the object's components, as the event system would deliver them.
template <class F>
void deliver(engine::SceneObject* target, F&& call) {
    // Checked on every delivery, because an earlier callback in the same sequence may have
    // destroyed or deactivated the button.
    if (!target || target->destroyed() || !target->activeInHierarchy()) return;
    // Goes by index and reads the size anew each time, since a callback may change the component
    // list and invalidate an iterator.
    for (size_t i = 0; i < target->components().size(); ++i) {
        engine::Component* c = target->components()[i].get();
        auto* handler = dynamic_cast<engine::PointerHandler*>(c);
        if (!handler || c->destroyed() || !c->isActiveAndEnabled()) continue;
        target->engine().guarded(*c, "pointer", [&] { call(*handler); });
    }
}

}  // namespace

void TouchControls::Describe(engine::TypeBuilder& b) {
    b.field("touchMargin", &TouchControls::touchMargin).field("group", &TouchControls::group);
}

void TouchControls::Start() {
    if (!group) group = GetComponent<engine::WidgetGroup>();
    // Touches land on the layout and are handed to the buttons from here.
    for (engine::Button* button : sceneObject().GetComponentsInChildren<engine::Button>(true))
        for (engine::Graphic* g : button->sceneObject().GetComponentsInChildren<engine::Graphic>(true)) g->raycastTarget = false;
}

void TouchControls::Update() {
    const engine::Input& in = engine::Input::of(engine());
    bool touched = std::any_of(in.pointerEvents().begin(), in.pointerEvents().end(),
                               [](const engine::PointerEvent& e) { return e.phase == engine::PointerPhase::Down; });
    // A touch takes precedence over a key pressed in the same frame.
    if (touched) setHidden(false);
    else if (in.anyKeyDown()) setHidden(true);
}

void TouchControls::setHidden(bool hidden) {
    if (hidden_ == hidden) return;
    hidden_ = hidden;
    // Only the opacity changes; the object stays active, so Update keeps running and can notice
    // the next touch.
    if (engine::WidgetGroup* g = group.get()) g->alpha = hidden ? 0.0f : 1.0f;
}

void TouchControls::OnDisable() { fingers_.clear(); }

engine::SceneObject* TouchControls::buttonAt(engine::Vec2 p) const {
    const engine::UiRoot* root = sceneObject().GetComponentInParent<engine::UiRoot>();
    // The margin is scaled to match the screen rectangles it is compared with: 48 units at a root
    // scale of 2 reach 96.
    float margin = touchMargin * (root ? root->scale() : 1.0f);
    engine::SceneObject* nearest = nullptr;
    // Starting from the margin rejects anything at that distance or farther. With a margin of 48
    // and drawings 30 and 12 away, the second wins.
    float best = margin;
    for (engine::Button* button : sceneObject().GetComponentsInChildren<engine::Button>()) {
        if (!button->canInteract()) continue;
        const engine::Widget* widget = button->GetComponent<engine::Widget>();
        if (!widget) continue;
        float d = distanceTo(widget->screenRect(), p);
        // On a drawing, the last drawn (frontmost) wins; in a gap, the nearest.
        if (d < best || (d == 0 && best == 0)) {
            best = d;
            nearest = &button->sceneObject();
        }
    }
    return nearest;
}

TouchControls::Finger* TouchControls::finger(int id) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; });
    return it == fingers_.end() ? nullptr : &*it;
}

void TouchControls::moveTo(Finger& f, engine::SceneObject* button, const engine::PointerEventData& e) {
    engine::SceneObject* from = f.on.get();
    if (from == button) return;
    // Recorded before the callbacks run: they may add fingers, which can reallocate the vector and
    // leave f dangling, so f is not touched after this line.
    f.on = button;
    deliver(from, [&](engine::PointerHandler& h) { h.OnPointerUp(e); });
    deliver(from, [&](engine::PointerHandler& h) { h.OnPointerExit(e); });
    deliver(button, [&](engine::PointerHandler& h) { h.OnPointerEnter(e); });
    deliver(button, [&](engine::PointerHandler& h) { h.OnPointerDown(e); });
}

void TouchControls::OnPointerDown(const engine::PointerEventData& e) {
    if (!finger(e.pointerId)) fingers_.push_back({e.pointerId, {}});
    engine::SceneObject* button = buttonAt(e.screenPosition);
    // Callbacks may add fingers; look this one up again.
    if (Finger* f = finger(e.pointerId)) moveTo(*f, button, e);
}

void TouchControls::OnPointerDrag(const engine::PointerEventData& e) {
    engine::SceneObject* button = buttonAt(e.screenPosition);
    // Sliding off all buttons passes null, which releases the held button without a click; sliding
    // back on presses again.
    if (Finger* f = finger(e.pointerId)) moveTo(*f, button, e);
}

void TouchControls::OnPointerUp(const engine::PointerEventData& e) {
    Finger* f = finger(e.pointerId);
    if (!f) return;
    // Copied out because the erase invalidates f. The finger is removed before the callbacks, so
    // they already find it gone.
    engine::Ref<engine::SceneObject> on = f->on;
    fingers_.erase(fingers_.begin() + (f - fingers_.data()));
    engine::SceneObject* button = on.get();
    deliver(button, [&](engine::PointerHandler& h) { h.OnPointerUp(e); });
    // The click goes to the button the finger was last on, even if the touch began on another one.
    deliver(button, [&](engine::PointerHandler& h) { h.OnPointerClick(e); });
    deliver(button, [&](engine::PointerHandler& h) { h.OnPointerExit(e); });
}

}  // namespace game
