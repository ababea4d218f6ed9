#pragma once
// A shared handle to a loaded audio clip; in content, the clip's name (see AudioClipLibrary):
//     {"type": "AudioSource", "clip": "Music/Forest", "loop": true, "playOnAwake": true}
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/FieldCodec.hpp"

namespace engine {

class AudioClipRef {
public:
    AudioClipRef() = default;
    explicit AudioClipRef(std::shared_ptr<const AudioClip> clip) : clip_(std::move(clip)) {}
    // The named clip; empty after logging the content error.
    static AudioClipRef load(std::string_view name);

    const AudioClip* get() const { return clip_.get(); }
    const AudioClip* operator->() const { return clip_.get(); }
    explicit operator bool() const { return clip_ != nullptr; }
    bool operator==(const AudioClipRef& other) const { return clip_ == other.clip_; }
    const std::shared_ptr<const AudioClip>& shared() const { return clip_; }

private:
    std::shared_ptr<const AudioClip> clip_;
};

template <>
struct FieldCodec<AudioClipRef> {
    // A name, or null for none; a clip that fails to load fails the field with its error.
    static void read(const nlohmann::json& v, AudioClipRef& out, FieldReadContext& ctx);
};

}  // namespace engine
