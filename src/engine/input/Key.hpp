#pragma once
// Engine key names. Content bindings, --input timelines and game code all speak these names; the
// devices are mapped onto them in Input (keyboard by physical position, gamepad as documented there).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/FieldCodec.hpp"

namespace engine {

enum class Key : uint8_t {
    None,
    Left, Right, Up, Down,
    Space, Return, Escape, Tab, Backspace,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

inline constexpr int kKeyCount = static_cast<int>(Key::F12) + 1;

// Exact, case-sensitive names ("Space", "Digit1", "None").
std::optional<Key> keyFromName(std::string_view name);
std::string_view keyName(Key key);
// `unknown key "space" (did you mean "Space"?)`, for errors in content and timelines.
std::string unknownKeyMessage(std::string_view name);

// A key binding in content is its name; "None" binds nothing.
template <>
struct FieldCodec<Key> {
    static void read(const nlohmann::json& v, Key& out, FieldReadContext& ctx);
};

}  // namespace engine
