#pragma once
// Decoded sound, ready to mix: 16-bit stereo PCM at the mixer's rate. Clips are immutable and shared
// (sources, the mixer and the clip cache hold them by shared_ptr).
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    // `samples` are interleaved left/right frames at kSampleRate.
    AudioClip(std::string name, std::vector<int16_t> samples) : name_(std::move(name)), samples_(std::move(samples)) {}

    const std::string& name() const { return name_; }
    const std::vector<int16_t>& samples() const { return samples_; }
    size_t frames() const { return samples_.size() / kChannels; }
    // Seconds.
    float length() const { return static_cast<float>(frames()) / kSampleRate; }

private:
    std::string name_;
    std::vector<int16_t> samples_;
};

}  // namespace engine
