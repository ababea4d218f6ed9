/*
 * Translates between keys and their names through one table indexed by the enum value, and reads
 * key bindings from JSON. Lookup by name is exact; only the error message compares without case,
 * to suggest the right spelling.
 */
#include "engine/input/Key.hpp"

#include <array>
#include <cctype>

#include "engine/core/InputText.hpp"

namespace engine {
namespace {

// The order must match the Key enum, as positions are cast to Key and back. A missing name would
// still compile and leave an empty entry at the end.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "None",
    "Left", "Right", "Up", "Down",
    "Space", "Return", "Escape", "Tab", "Backspace",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Digit0", "Digit1", "Digit2", "Digit3", "Digit4", "Digit5", "Digit6", "Digit7", "Digit8", "Digit9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};

// The casts matter: std::tolower is undefined for negative values, which a plain char can hold.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

}  // namespace

std::optional<Key> keyFromName(std::string_view name) {
    for (int i = 0; i < kKeyCount; ++i)
        if (kNames[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

std::string_view keyName(Key key) {
    auto index = static_cast<size_t>(key);
    // A value beyond the table reads as "None".
    return index < kNames.size() ? kNames[index] : "None";
}

std::string unknownKeyMessage(std::string_view name) {
    std::string message = "unknown key " + quotedInput(name);
    // Only case is forgiven: "SPACE" gets a hint, "Spce" does not.
    for (std::string_view known : kNames)
        if (equalsIgnoringCase(known, name)) return message + " (did you mean \"" + std::string(known) + "\"?)";
    return message;
}

void FieldCodec<Key>::read(const nlohmann::json& v, Key& out, FieldReadContext& ctx) {
    // The code below relies on fail() not returning, here and for an unknown name.
    if (!v.is_string()) ctx.fail(std::string("expected a key name, got ") + v.type_name());
    const auto& name = v.get_ref<const std::string&>();
    auto key = keyFromName(name);
    if (!key) ctx.fail(unknownKeyMessage(name));
    out = *key;
}

}  // namespace engine
