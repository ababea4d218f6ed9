/*
 * Reads a sound effect into tones with start times and renders it by summing them into one mono
 * buffer. Top-level keys fill a default tone, which each segment copies and then overrides with
 * its own keys.
 */
#include "engine/audio/SoundDefinition.hpp"

#include <algorithm>

#include "engine/content/AssetFileContext.hpp"

namespace engine {
namespace {

constexpr float kMaxStart = 10;

}  // namespace

SoundDefinition SoundDefinition::read(const nlohmann::json& document, AssetFileContext& ctx) {
    SoundDefinition sound;
    ctx.expectObject(document, {"volume", "segments", "wave", "pitch", "pitchEnd", "duration", "duty", "envelope"});
    Tone defaults;
    Synth::readTone(document, defaults, ctx);
    // At the top, "volume" is the whole sound's; segments start from full volume.
    sound.volume_ = defaults.volume;
    defaults.volume = 1;

    auto segments = document.find("segments");
    if (segments == document.end()) {
        // Tone has built-in values for both keys, so leaving one out would otherwise go unnoticed.
        if (!document.contains("pitch") || !document.contains("duration"))
            ctx.fail("a sound needs \"segments\", or a \"pitch\" and \"duration\" of its own");
        sound.segments_.push_back({defaults, 0});
        return sound;
    }
    ctx.at("segments", [&] {
        ctx.expectArray(*segments);
        if (segments->empty()) ctx.fail("no segments");
        for (size_t i = 0; i < segments->size(); ++i)
            ctx.at(std::to_string(i), [&] {
                const auto& v = (*segments)[i];
                ctx.expectObject(v, {"start", "volume", "wave", "pitch", "pitchEnd", "duration", "duty", "envelope"});
                // A fresh copy, so one segment's keys do not carry over to the next.
                Segment segment{defaults, 0};
                Synth::readTone(v, segment.tone, ctx);
                if (ctx.optional(v, "start", segment.start) && (segment.start < 0 || segment.start > kMaxStart))
                    ctx.at("start", [&] { ctx.fail("must be from 0 to 10 seconds"); });
                sound.segments_.push_back(segment);
            });
    });
    return sound;
}

size_t SoundDefinition::frames() const {
    size_t end = 0;
    // Start and duration are rounded to frames separately, just as samples and Synth::add do, so
    // the buffer sized from this never has to grow.
    for (const auto& s : segments_) end = std::max(end, Synth::frames(s.start) + Synth::frames(s.tone.duration));
    return end;
}

std::vector<int16_t> SoundDefinition::samples() const {
    std::vector<float> mono(frames(), 0.0f);
    uint32_t seed = 1;
    // Separate seeds keep overlapping noise segments from being copies of each other.
    for (const auto& s : segments_) Synth::add(s.tone, mono, Synth::frames(s.start), false, seed++);
    return Synth::toSamples(mono, volume_);
}

}  // namespace engine
