#pragma once
// Decoded sound, ready to mix: 16-bit stereo PCM at the mixer's rate. Clips are immutable and shared
// (sources, the mixer and the clip cache hold them by shared_ptr). A synthesised clip nothing may
// hear yet knows its length at once and makes its samples when first asked, so a headless run that
// only records plays never makes any.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;
    // Gives the samples of a clip the given number of frames long: exactly frames * kChannels.
    using Maker = std::function<std::vector<int16_t>()>;

    // `samples` are interleaved left/right frames at kSampleRate.
    AudioClip(std::string name, std::vector<int16_t> samples)
        : name_(std::move(name)), frames_(samples.size() / kChannels), samples_(std::move(samples)) {}
    AudioClip(std::string name, size_t frames, Maker make)
        : name_(std::move(name)), frames_(frames), make_(std::move(make)) {}
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    // Made on the first call when the clip was made without them.
    const std::vector<int16_t>& samples() const;
    size_t frames() const { return frames_; }
    // Seconds.
    float length() const { return static_cast<float>(frames_) / kSampleRate; }

private:
    std::string name_;
    size_t frames_;
    mutable Maker make_;
    mutable std::once_flag made_;
    mutable std::vector<int16_t> samples_;
};

}  // namespace engine
