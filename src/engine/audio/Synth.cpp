/*
 * Generates tones sample by sample and mixes them into a float buffer, which toSamples turns into
 * 16-bit stereo. add sums into what is already there, so overlapping tones may pass full scale
 * until toSamples clips them. readTone and readEnvelope enforce the ranges add needs, such as a
 * pitch and duration above zero.
 */
#include "engine/audio/Synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <sstream>

#include "engine/content/AssetFileContext.hpp"

namespace engine {
namespace {

// Half the sample rate is the highest frequency samples can represent; a higher pitch would fold
// back as a lower one.
constexpr float kMaxPitch = AudioClip::kSampleRate / 2.0f;
constexpr float kMaxToneSeconds = 10;

void readRange(const nlohmann::json& v, const char* key, float& out, float low, float high, AssetFileContext& ctx) {
    if (!ctx.optional(v, key, out)) return;
    if (out >= low && out <= high) return;
    std::ostringstream range;
    range << "must be from " << low << " to " << high;
    ctx.at(key, [&] { ctx.fail(range.str()); });
}

}  // namespace

float Envelope::level(float t, float duration) const {
    if (t < 0 || t >= duration) return 0;
    float a = attack, d = decay, r = release;
    if (float total = a + d + r; total > duration) {
        // Attack 0.1, decay 0.2 and release 0.1 in a tone of 0.2 s give k = 0.5, so they become
        // 0.05, 0.1 and 0.05 and just fill it.
        const float k = duration / total;
        a *= k;
        d *= k;
        r *= k;
    }
    float v = sustain;
    // A phase of zero length never passes its test, so none of these divisions is by zero.
    if (t < a) v = t / a;
    else if (t < a + d) v = 1 - (1 - sustain) * (t - a) / d;
    // Release scales the level reached rather than replacing it, so the fade begins without a
    // jump.
    if (float left = duration - t; left < r) v *= left / r;
    return v;
}

void Synth::add(const Tone& tone, std::vector<float>& mono, size_t start, bool wrap, uint32_t seed) {
    const size_t count = frames(tone.duration);
    if (wrap && mono.empty()) return;
    if (!wrap && mono.size() < start + count) mono.resize(start + count, 0.0f);

    std::minstd_rand random(seed ? seed : 1);
    auto draw = [&] { return static_cast<float>(random() - random.min()) / static_cast<float>(random.max() - random.min()) * 2 - 1; };
    const double sweep = tone.pitchEnd > 0 ? tone.pitchEnd / tone.pitch : 1;
    double phase = 0;
    float held = draw();
    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / AudioClip::kSampleRate;
        // The pitch moves by equal ratios in equal times: from 400 to 800 Hz, the halfway point is
        // about 566 Hz, not 600.
        const double pitch = sweep == 1 ? tone.pitch : tone.pitch * std::pow(sweep, t / tone.duration);
        // Phase is summed step by step, so a sweep changes speed without breaking the wave.
        phase += pitch / AudioClip::kSampleRate;
        const bool cycled = phase >= 1;
        phase -= std::floor(phase);
        float s = 0;
        switch (tone.wave) {
            case Waveform::Square: s = phase < tone.duty ? 1.0f : -1.0f; break;
            case Waveform::Sine: s = static_cast<float>(std::sin(2 * std::numbers::pi * phase)); break;
            // Runs from 1 at phase 0 down to -1 at 0.5 and back up.
            case Waveform::Triangle: s = static_cast<float>(4 * std::abs(phase - 0.5) - 1); break;
            case Waveform::Saw: s = static_cast<float>(2 * phase - 1); break;
            case Waveform::Noise:
                if (cycled) held = draw();
                s = held;
                break;
        }
        size_t at = start + i;
        // A tone longer than the loop goes round again and adds to itself.
        if (wrap) at %= mono.size();
        mono[at] += s * tone.volume * tone.envelope.level(t, tone.duration);
    }
}

std::vector<int16_t> Synth::toSamples(const std::vector<float>& mono, float volume) {
    std::vector<int16_t> samples(mono.size() * AudioClip::kChannels);
    for (size_t i = 0; i < mono.size(); ++i) {
        // Clamping comes before the conversion so the value fits 16 bits: a mix of 1.5 at volume 1
        // becomes 32767.
        const auto s = static_cast<int16_t>(std::lround(std::clamp(mono[i] * volume, -1.0f, 1.0f) * 32767));
        samples[2 * i] = samples[2 * i + 1] = s;
    }
    return samples;
}

void Synth::readTone(const nlohmann::json& v, Tone& tone, AssetFileContext& ctx) {
    ctx.optional(v, "wave", tone.wave);
    readRange(v, "pitch", tone.pitch, 1, kMaxPitch, ctx);
    readRange(v, "pitchEnd", tone.pitchEnd, 1, kMaxPitch, ctx);
    readRange(v, "volume", tone.volume, 0, 4, ctx);
    readRange(v, "duty", tone.duty, 0.01f, 0.99f, ctx);
    readRange(v, "duration", tone.duration, 0.001f, kMaxToneSeconds, ctx);
    // Read over the envelope already in tone, so a segment that gives only "decay" keeps its other
    // inherited values.
    if (auto e = v.find("envelope"); e != v.end()) ctx.at("envelope", [&] { readEnvelope(*e, tone.envelope, ctx); });
}

void Synth::readEnvelope(const nlohmann::json& v, Envelope& envelope, AssetFileContext& ctx) {
    ctx.expectObject(v, {"attack", "decay", "sustain", "release"});
    readRange(v, "attack", envelope.attack, 0, kMaxToneSeconds, ctx);
    readRange(v, "decay", envelope.decay, 0, kMaxToneSeconds, ctx);
    readRange(v, "sustain", envelope.sustain, 0, 1, ctx);
    readRange(v, "release", envelope.release, 0, kMaxToneSeconds, ctx);
}

}  // namespace engine
