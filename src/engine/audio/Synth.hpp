#pragma once
// The tone generator behind synthesized sounds and music: one tone is a waveform at a pitch (with
// an optional exponential sweep to an end pitch), shaped by an ADSR envelope, mixed into a mono
// float buffer at kSampleRate. Deterministic: noise draws from a fixed seed.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/FieldCodec.hpp"

namespace engine {

class AssetFileContext;

enum class Waveform { Square, Sine, Triangle, Saw, Noise };

// Attack rises to full level, decay falls to the sustain level, release fades to silence over the
// tone's last seconds. Phases that do not fit a short tone are shortened in proportion.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;  // level, 0 to 1
    float release = 0.05f;
    float level(float t, float duration) const;
};

struct Tone {
    Waveform wave = Waveform::Square;
    float pitch = 440;     // Hz; for noise, how often a new random level is drawn
    float pitchEnd = 0;    // Hz at the end of the tone; 0 keeps the pitch
    float duration = 0.1f;
    float volume = 1;
    float duty = 0.5f;     // square waves: the high part of each cycle
    Envelope envelope;
};

class Synth {
public:
    // Changes whenever the samples made from a definition change, so clips cached on disk by an
    // older build are made again rather than played wrong.
    static constexpr uint32_t kVersion = 1;

    // Frames in `seconds` of sound: how long a tone is, and where a sound's segment starts.
    static size_t frames(float seconds) { return static_cast<size_t>(std::lround(seconds * AudioClip::kSampleRate)); }
    // Adds `tone` to `mono` starting at frame `start`; samples past the end wrap to the beginning
    // when `wrap` (looping music), else the buffer grows to hold them.
    static void add(const Tone& tone, std::vector<float>& mono, size_t start, bool wrap, uint32_t seed);
    // Clips to [-1, 1] and duplicates into interleaved stereo samples.
    static std::vector<int16_t> toSamples(const std::vector<float>& mono, float volume);

    // Reads the keys of a tone ("wave", "pitch", "pitchEnd", "duration", "volume", "duty",
    // "envelope") that `v` has into `tone`; the caller checks `v` for unknown keys.
    static void readTone(const nlohmann::json& v, Tone& tone, AssetFileContext& ctx);
    static void readEnvelope(const nlohmann::json& v, Envelope& envelope, AssetFileContext& ctx);
};

}  // namespace engine

DUSK_ENUM_NAMES(engine::Waveform, {"square", engine::Waveform::Square}, {"sine", engine::Waveform::Sine},
                {"triangle", engine::Waveform::Triangle}, {"saw", engine::Waveform::Saw},
                {"noise", engine::Waveform::Noise});
