#pragma once
// How a field type reads from content and follows a clone. Subsystems add specialisations for their
// own value types (sprites, clips, layer masks, key codes) next to those types.
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace engine {

class ProjectSettings;

// What content loading offers a field reader. Failures throw from fail(); the loader turns that
// into one error naming the file and JSON path.
class FieldReadContext {
public:
    virtual ~FieldReadContext() = default;
    // Resolves {"ref": "A/B"} inside the file being read or {"template": "path"} to an object, once
    // the whole file is built. The target passed to `assign` is never null (unresolved is an error).
    virtual void resolveObject(const nlohmann::json& value, std::function<void(SceneObject&)> assign) = 0;
    [[noreturn]] virtual void fail(const std::string& message) = 0;
    virtual const ProjectSettings& project() const = 0;
    // Descends into an array element or object member for error paths.
    virtual void pushPath(const std::string& segment) = 0;
    virtual void popPath() = 0;
    // "File.json: /json/path" of the value being read, for checks made after loading; empty when
    // the reader has no file.
    virtual std::string location() const { return {}; }
};

// Names for an enum in content: specialise with DUSK_ENUM_NAMES.
template <class E>
struct EnumNames;

template <class T, class = void>
struct FieldCodec;

namespace detail {
inline const char* jsonKind(const nlohmann::json& v) { return v.type_name(); }
template <class T>
T readNumber(const nlohmann::json& v, FieldReadContext& ctx) {
    if (!v.is_number()) ctx.fail(std::string("expected a number, got ") + jsonKind(v));
    double d = v.get<double>();
    // Range first: converting a number the type cannot hold is undefined behaviour, not an error.
    if constexpr (std::is_integral_v<T>) {
        // max() + 1 is a power of two, so it is exact as a double even where max() is not.
        constexpr double lo = static_cast<double>(std::numeric_limits<T>::min());
        constexpr double end = static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
        if (!(d >= lo && d < end)) ctx.fail("integer out of range");
        if (std::trunc(d) != d) ctx.fail("expected an integer");
    } else {
        if (!std::isfinite(d)) ctx.fail("expected a finite number");
        if (std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) ctx.fail("number out of range");
    }
    return static_cast<T>(d);
}
}  // namespace detail

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void read(const nlohmann::json& v, T& out, FieldReadContext& ctx) { out = detail::readNumber<T>(v, ctx); }
};

template <>
struct FieldCodec<bool> {
    static void read(const nlohmann::json& v, bool& out, FieldReadContext& ctx) {
        if (!v.is_boolean()) ctx.fail(std::string("expected true or false, got ") + detail::jsonKind(v));
        out = v.get<bool>();
    }
};

template <>
struct FieldCodec<std::string> {
    static void read(const nlohmann::json& v, std::string& out, FieldReadContext& ctx) {
        if (!v.is_string()) ctx.fail(std::string("expected a string, got ") + detail::jsonKind(v));
        out = v.get<std::string>();
    }
};

namespace detail {
template <size_t N>
void readFloats(const nlohmann::json& v, float (&out)[N], size_t minCount, FieldReadContext& ctx) {
    if (!v.is_array() || v.size() < minCount || v.size() > N)
        ctx.fail("expected an array of " + std::to_string(minCount) + (minCount == N ? "" : " to " + std::to_string(N)) +
                 " numbers");
    for (size_t i = 0; i < v.size(); ++i) {
        ctx.pushPath(std::to_string(i));
        out[i] = readNumber<float>(v[i], ctx);
        ctx.popPath();
    }
}
}  // namespace detail

template <>
struct FieldCodec<Vec2> {
    static void read(const nlohmann::json& v, Vec2& out, FieldReadContext& ctx) {
        float f[2] = {0, 0};
        detail::readFloats(v, f, 2, ctx);
        out = {f[0], f[1]};
    }
};

template <>
struct FieldCodec<Vec3> {
    static void read(const nlohmann::json& v, Vec3& out, FieldReadContext& ctx) {
        float f[3] = {0, 0, 0};
        detail::readFloats(v, f, 2, ctx);
        out = {f[0], f[1], f[2]};
    }
};

template <>
struct FieldCodec<Color> {
    static void read(const nlohmann::json& v, Color& out, FieldReadContext& ctx) {
        if (v.is_string()) {
            if (!Color::parse(v.get_ref<const std::string&>().c_str(), out))
                ctx.fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
            return;
        }
        float f[4] = {1, 1, 1, 1};
        detail::readFloats(v, f, 3, ctx);
        out = {f[0], f[1], f[2], f[3]};
    }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void read(const nlohmann::json& v, E& out, FieldReadContext& ctx) {
        if (v.is_number_integer()) {
            // Compared as the 64-bit value written, so 4294967296 is no alias of 0.
            const int64_t i = v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(INT64_MAX) ? INT64_MAX : v.get<int64_t>();
            for (const auto& [name, value] : EnumNames<E>::names())
                if (static_cast<int64_t>(value) == i) { out = value; return; }
            ctx.fail("no such value: " + v.dump());
        }
        if (!v.is_string()) ctx.fail("expected a name");
        const auto& text = v.get_ref<const std::string&>();
        std::string known;
        for (const auto& [name, value] : EnumNames<E>::names()) {
            if (text == name) { out = value; return; }
            known += known.empty() ? "" : ", ";
            known += name;
        }
        ctx.fail("unknown name \"" + text + "\" (expected one of: " + known + ")");
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void read(const nlohmann::json& v, std::vector<T>& out, FieldReadContext& ctx) {
        if (!v.is_array()) ctx.fail(std::string("expected an array, got ") + detail::jsonKind(v));
        out.clear();
        out.resize(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            ctx.pushPath(std::to_string(i));
            FieldCodec<T>::read(v[i], out[i], ctx);
            ctx.popPath();
        }
    }
    static void remap(std::vector<T>& list, const RemapTable& table) {
        if constexpr (requires(T& t) { FieldCodec<T>::remap(t, table); })
            for (auto& item : list) FieldCodec<T>::remap(item, table);
    }
};

// References to scene objects or components: {"ref": "Child/Grandchild"}, {"ref": "Child",
// "component": "Type"}, {"template": "Path"} or null.
template <class T>
struct FieldCodec<Ref<T>> {
    static void read(const nlohmann::json& v, Ref<T>& out, FieldReadContext& ctx);
    static void remap(Ref<T>& ref, const RemapTable& table);
};

}  // namespace engine

// Content names of an enum: DUSK_ENUM_NAMES(GameState, {"Menu", GameState::Menu}, ...)
#define DUSK_ENUM_NAMES(E, ...)                                                         \
    template <>                                                                         \
    struct engine::EnumNames<E> {                                                       \
        static const std::vector<std::pair<std::string_view, E>>& names() {             \
            static const std::vector<std::pair<std::string_view, E>> list{__VA_ARGS__}; \
            return list;                                                                \
        }                                                                               \
    }
