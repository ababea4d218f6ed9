/*
 * Runs an event's content bindings and then its code listeners, and keeps the listener list steady
 * while it runs. Removal clears a listener's owner at once, but entries are erased only when no
 * invoke is active.
 */
#include "engine/ui/WidgetEvent.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

namespace engine {

void WidgetEvent::addListener(Component& owner, std::function<void()> call) {
    dropRemoved();
    listeners_.value.list.push_back({Ref<Component>(&owner), std::move(call)});
}

void WidgetEvent::removeListeners(const Component& owner) {
    for (Listener& l : listeners_.value.list)
        if (l.owner.key() == &owner) l.owner = nullptr;
    dropRemoved();
}

// Also erases listeners whose owner no longer exists. Erasing during an invoke would shift later
// entries under its index.
void WidgetEvent::dropRemoved() const {
    if (listeners_.value.invoking == 0) std::erase_if(listeners_.value.list, [](const Listener& l) { return !l.owner; });
}

void WidgetEvent::invoke(const Component& widget, std::string_view event, const OpArg& value) const {
    for (const OperationBinding& b : bindings)
        if (!b.invoke(value) && !b.target)
            Log::warning(widget.type().name + " \"" + widget.sceneObject().name + "\" " + std::string(event) +
                         ": the target of " + b.describe() + " is gone");
    // A listener may add or remove listeners: the ones present now run, unless removed meanwhile.
    Listeners& state = listeners_.value;
    // A counter rather than a flag, because a listener may invoke the same event again; only the
    // outermost call brings it back to 0.
    ++state.invoking;
    // Fixing the count keeps listeners added during this run for the next one.
    const size_t count = state.list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* owner = state.list[i].owner.get();
        if (!owner) continue;
        // A copy runs: an add during the call may move the list.
        const std::function<void()> call = state.list[i].call;
        owner->engine().guarded(*owner, "listener", call);
    }
    --state.invoking;
    dropRemoved();
}

}  // namespace engine
