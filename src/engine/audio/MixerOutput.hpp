#pragma once
// Plays clips on SDL_mixer channels for the AudioSystem. A channel stays reserved for its voice
// until the voice is released, even if the mixer finished it first, so a late stop never cuts
// another sound that took the channel over.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/MixerDevice.hpp"

struct Mix_Chunk;

namespace engine {

class MixerOutput {
public:
    explicit MixerOutput(std::unique_ptr<MixerDevice> device);
    ~MixerOutput();
    // SDL_mixer's channels are process-wide, so one output drives them at a time.
    static bool inUse() { return live_ > 0; }
    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;

    // Starts `clip` at `volume` (0 to 1) on a free channel; -1 (logged once) when no channel is free.
    int play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop);
    void setVolume(int channel, float volume);
    void setPaused(int channel, bool paused);
    // Halts the channel and frees it for the next voice.
    void release(int channel);
    std::string driver() const { return device_->driver(); }

private:
    static constexpr int kMaxChannels = 256;
    Mix_Chunk* chunkFor(const std::shared_ptr<const AudioClip>& clip);

    static inline int live_ = 0;
    std::unique_ptr<MixerDevice> device_;
    struct Chunk {
        std::shared_ptr<const AudioClip> clip;  // owns the samples the chunk points into
        Mix_Chunk* chunk;
    };
    std::unordered_map<const AudioClip*, Chunk> chunks_;
    std::vector<bool> busy_;
    bool warnedFull_ = false;
};

}  // namespace engine
