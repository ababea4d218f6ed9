#include "engine/ui/WidgetEvent.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

namespace engine {

void WidgetEvent::addListener(Component& owner, std::function<void()> call) {
    std::erase_if(listeners_.value, [](const Listener& l) { return !l.owner; });
    listeners_.value.push_back({Ref<Component>(&owner), std::move(call)});
}

void WidgetEvent::removeListeners(const Component& owner) {
    std::erase_if(listeners_.value, [&owner](const Listener& l) { return l.owner.key() == &owner; });
}

void WidgetEvent::invoke(std::string_view source, const OpArg& value) const {
    for (const OperationBinding& b : bindings)
        if (!b.invoke(value) && !b.target) Log::warning(std::string(source) + ": the target of " + b.describe() + " is gone");
    // A listener may add or remove listeners; run the ones present now.
    std::vector<Listener> now = listeners_.value;
    for (const Listener& l : now) {
        Component* owner = l.owner.get();
        if (!owner) continue;
        owner->engine().guarded(*owner, "listener", l.call);
    }
}

}  // namespace engine
