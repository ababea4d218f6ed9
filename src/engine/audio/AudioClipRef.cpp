/*
 * Turns clip names into shared handles through AudioClipLibrary. Code that loads by name gets an
 * empty handle and a log line on failure, while content being read reports the failure on its
 * field.
 */
#include "engine/audio/AudioClipRef.hpp"

#include "engine/audio/AudioClipLibrary.hpp"
#include "engine/core/Log.hpp"

namespace engine {

AudioClipRef AudioClipRef::load(std::string_view name) {
    std::string error;
    auto clip = AudioClipLibrary::load(name, error);
    if (!clip) Log::error(error);
    return AudioClipRef(std::move(clip));
}

void FieldCodec<AudioClipRef>::read(const nlohmann::json& v, AudioClipRef& out, FieldReadContext& ctx) {
    if (v.is_null()) {
        out = {};
        return;
    }
    // `get_ref` below needs a JSON string and throws on another type.
    if (!v.is_string()) ctx.fail("expected an audio clip name");
    std::string error;
    auto clip = AudioClipLibrary::load(v.get_ref<const std::string&>(), error);
    if (!clip) ctx.fail(error);
    out = AudioClipRef(std::move(clip));
}

}  // namespace engine
