#pragma once
// A sound effect described in text (assets/Sounds/<Name>.json), rendered to PCM once:
//     // Coin: two quick rising square blips
//     {"wave": "square", "duty": 0.25, "volume": 0.7,
//      "envelope": {"attack": 0.002, "decay": 0.03, "sustain": 0.5, "release": 0.03},
//      "segments": [{"pitch": 988, "duration": 0.07}, {"start": 0.07, "pitch": 1319, "duration": 0.2}]}
// Tone keys (see Tone: "wave" square/sine/triangle/saw/noise, "pitch" and "pitchEnd" in Hz,
// "duration" in seconds, "duty", "envelope", and a segment's own "volume") given at the top are
// every segment's defaults; top-level "volume" scales the whole sound. Segments start at "start"
// seconds (0 by default) and overlap freely. Without "segments" the top level is the one tone.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/Synth.hpp"

namespace engine {

class AssetFileContext;

class SoundDefinition {
public:
    struct Segment {
        Tone tone;
        float start = 0;
    };

    static SoundDefinition read(const nlohmann::json& document, AssetFileContext& ctx);
    // The sound's length, known without making it: where its last segment ends.
    size_t frames() const;
    // Interleaved stereo, frames() long.
    std::vector<int16_t> samples() const;

    const std::vector<Segment>& segments() const { return segments_; }

private:
    std::vector<Segment> segments_;
    float volume_ = 1;
};

}  // namespace engine
