/*
 * Plays clips by reserving a mixer channel per voice and handing SDL_mixer a chunk that points
 * straight at the clip's samples. play returns the channel's index, which the caller hands to
 * setVolume, setPaused and finally release. busy_ records these reservations, not what the mixer
 * is still sounding.
 */
#include "engine/audio/MixerOutput.hpp"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"

namespace engine {
namespace {

int mixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

MixerOutput::MixerOutput(std::unique_ptr<MixerDevice> device) : device_(std::move(device)) {
    ++live_;
    busy_.assign(static_cast<size_t>(Mix_AllocateChannels(32)), false);
}

MixerOutput::~MixerOutput() {
    // Playback stops before the chunks and their samples go; device_ closes after this body, when
    // the members are destroyed.
    Mix_HaltChannel(-1);
    for (auto& [clip, c] : chunks_) Mix_FreeChunk(c.chunk);
    --live_;
}

Mix_Chunk* MixerOutput::chunkFor(const std::shared_ptr<const AudioClip>& clip) {
    // The address is a unique key because the entry's shared_ptr keeps it from being reused by
    // another clip.
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end()) return it->second.chunk;
    const auto& samples = clip->samples();
    // The chunk borrows the clip's samples; the entry keeps the clip alive as long as the chunk.
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(samples.data())),
                                         static_cast<Uint32>(samples.size() * sizeof(int16_t)));
    if (!chunk) return nullptr;
    chunks_.emplace(clip.get(), Chunk{clip, chunk});
    return chunk;
}

int MixerOutput::play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    if (!clip || clip->samples().empty()) return -1;
    auto free = std::find(busy_.begin(), busy_.end(), false);
    if (free == busy_.end() && busy_.size() < kMaxChannels) {
        // Doubling from 32 gives 64, 128 and then 256, the cap. busy_ takes the count SDL_mixer
        // reports, so an index never exceeds its real channels.
        const size_t grown = std::min<size_t>(busy_.size() * 2, kMaxChannels);
        busy_.resize(static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(grown))), false);
        free = std::find(busy_.begin(), busy_.end(), false);
    }
    Mix_Chunk* chunk = chunkFor(clip);
    if (free == busy_.end() || !chunk) {
        if (!warnedFull_) Log::warning("audio: no free mixer channel; some sounds stay silent");
        warnedFull_ = true;
        return -1;
    }
    const int channel = static_cast<int>(free - busy_.begin());
    Mix_Volume(channel, mixerVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::warning(std::string("audio: cannot play \"") + clip->name() + "\": " + Mix_GetError());
        return -1;
    }
    // Reserved only once playback has started, so a failed start leaves the channel free.
    busy_[channel] = true;
    return channel;
}

void MixerOutput::setVolume(int channel, float volume) {
    if (channel >= 0) Mix_Volume(channel, mixerVolume(volume));
}

void MixerOutput::setPaused(int channel, bool paused) {
    if (channel < 0) return;
    if (paused) Mix_Pause(channel);
    else Mix_Resume(channel);
}

void MixerOutput::release(int channel) {
    if (channel < 0 || channel >= static_cast<int>(busy_.size())) return;
    Mix_HaltChannel(channel);
    busy_[channel] = false;
}

}  // namespace engine
