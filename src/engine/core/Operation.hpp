#pragma once
// The argument a named operation receives from a message, a button binding or an animation event.
#include <string>
#include <type_traits>
#include <variant>

#include "engine/core/Ref.hpp"

namespace engine {

class SceneObject;

using OpArg = std::variant<std::monostate, int, float, bool, std::string, Ref<SceneObject>>;

// Converts an argument to the parameter type an operation declares; a missing or unrelated
// argument gives that type's default.
template <class A>
A opArgAs(const OpArg& arg) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>) {
        if (auto* b = std::get_if<bool>(&arg)) return *b;
        if (auto* i = std::get_if<int>(&arg)) return *i != 0;
        if (auto* f = std::get_if<float>(&arg)) return *f != 0.0f;
        return false;
    } else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) {
        if (auto* i = std::get_if<int>(&arg)) return static_cast<D>(*i);
        if (auto* f = std::get_if<float>(&arg)) return static_cast<D>(static_cast<int>(*f));
        if (auto* b = std::get_if<bool>(&arg)) return static_cast<D>(*b ? 1 : 0);
        return D{};
    } else if constexpr (std::is_floating_point_v<D>) {
        if (auto* f = std::get_if<float>(&arg)) return static_cast<D>(*f);
        if (auto* i = std::get_if<int>(&arg)) return static_cast<D>(*i);
        return D{};
    } else if constexpr (std::is_same_v<D, std::string>) {
        if (auto* s = std::get_if<std::string>(&arg)) return *s;
        return {};
    } else if constexpr (std::is_same_v<D, Ref<SceneObject>>) {
        if (auto* r = std::get_if<Ref<SceneObject>>(&arg)) return *r;
        return {};
    } else {
        static_assert(sizeof(D) == 0, "unsupported operation argument type");
    }
}

}  // namespace engine
