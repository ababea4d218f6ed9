#pragma once
// Something a widget reports (a click, a press, a new slider value): the bindings content gives
// it, then the listeners code adds. In content an event is a list of bindings:
//   "onClick": [{"target": {"ref": "Menu"}, "operation": "Open", "argument": 2}]
#include <functional>
#include <string_view>
#include <vector>

#include "engine/render/RuntimeState.hpp"
#include "engine/ui/OperationBinding.hpp"

namespace engine {

class Component;

class WidgetEvent {
public:
    std::vector<OperationBinding> bindings;

    // `call` runs on every invoke while `owner` lives; a clone of the widget does not inherit it.
    void addListener(Component& owner, std::function<void()> call);
    void removeListeners(const Component& owner);

    // Bindings in order, then listeners. `value` stands in for a binding's missing argument.
    // `widget` and `event` ("onClick") name the source in the warning about a binding whose target
    // is gone, a text made only then.
    void invoke(const Component& widget, std::string_view event, const OpArg& value = {}) const;

private:
    struct Listener {
        Ref<Component> owner;
        std::function<void()> call;
    };
    struct Listeners {
        std::vector<Listener> list;
        int invoking = 0;  // while above 0, removal only marks, so the running invoke's indices hold
    };
    void dropRemoved() const;
    mutable RuntimeState<Listeners> listeners_;
};

template <>
struct FieldCodec<WidgetEvent> {
    static void read(const nlohmann::json& v, WidgetEvent& out, FieldReadContext& ctx) {
        FieldCodec<std::vector<OperationBinding>>::read(v, out.bindings, ctx);
    }
    static void remap(WidgetEvent& event, const RemapTable& table) {
        FieldCodec<std::vector<OperationBinding>>::remap(event.bindings, table);
    }
};

}  // namespace engine
