/*
 * Turns a controller name into a shared handle through AnimationLibrary. The two ways in differ on
 * failure: load logs the error and hands back an empty handle, while the field codec passes it to
 * the read context, so it counts against the field being read.
 */
#include "engine/anim/AnimatorControllerRef.hpp"

#include "engine/anim/AnimationLibrary.hpp"
#include "engine/core/Log.hpp"

namespace engine {

AnimatorControllerRef AnimatorControllerRef::load(std::string_view name) {
    std::string error;
    auto controller = AnimationLibrary::load(name, error);
    if (!controller) Log::error(error);
    return AnimatorControllerRef(std::move(controller));
}

void FieldCodec<AnimatorControllerRef>::read(const nlohmann::json& v, AnimatorControllerRef& out, FieldReadContext& ctx) {
    if (v.is_null()) {
        // Clears a handle that out may already hold.
        out = {};
        return;
    }
    if (!v.is_string()) ctx.fail("expected an animator controller name");
    std::string error;
    auto controller = AnimationLibrary::load(v.get_ref<const std::string&>(), error);
    if (!controller) ctx.fail(error);
    out = AnimatorControllerRef(std::move(controller));
}

}  // namespace engine
