#pragma once
// A named operation that a widget event calls, as content writes it:
//   {"target": {"ref": "Hud"}, "operation": "MoveLeft"}
//   {"target": {"ref": "Menu"}, "component": "MenuManager", "operation": "Open", "argument": "Shop"}
// Without "component" every component of the target that registered the operation receives it.
// The argument's JSON kind gives its type: an integer is an int, any other number a float, then
// bool, string, and an object reference ({"ref": ...} or {"template": ...}). Loading checks that
// the operation (and component type) exist; a target lacking it is reported when the widget starts.
#include <string>
#include <string_view>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Operation.hpp"

namespace engine {

struct OperationBinding {
    Ref<SceneObject> target;
    std::string component;
    std::string operation;
    OpArg argument;
    std::string origin;  // "File.json: /json/path" it was read from, for content errors

    // Calls the operation, with `fallback` when the binding has no argument of its own (a slider
    // passes its value). False when the target is gone or nothing on it has the operation.
    bool invoke(const OpArg& fallback = {}) const;
    // Whether the target has a receiver now.
    bool reachable() const;
    // "Menu.Open" / "Menu:MenuManager.Open", for messages.
    std::string describe() const;
};

template <>
struct FieldCodec<OperationBinding> {
    static void read(const nlohmann::json& v, OperationBinding& out, FieldReadContext& ctx);
    static void remap(OperationBinding& binding, const RemapTable& table);
};

}  // namespace engine
