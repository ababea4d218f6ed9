#pragma once
// Writes a clip as a 16-bit PCM WAV file, to feed the file loader and to listen to what the
// synthesizer makes (sox, any player).
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.hpp"

namespace testsupport {

inline void writeWav(const std::filesystem::path& file, const engine::AudioClip& clip) {
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.put(static_cast<char>(v >> (8 * i))); };
    auto u16 = [&](uint16_t v) { for (int i = 0; i < 2; ++i) out.put(static_cast<char>(v >> (8 * i))); };
    const uint32_t bytes = static_cast<uint32_t>(clip.samples().size() * 2);
    const uint16_t channels = engine::AudioClip::kChannels;
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(channels);
    u32(engine::AudioClip::kSampleRate);
    u32(engine::AudioClip::kSampleRate * channels * 2);
    u16(channels * 2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (int16_t s : clip.samples()) u16(static_cast<uint16_t>(s));
}

}  // namespace testsupport
