#pragma once
// Sound output and the playback state of every voice. A voice is one playing clip (an AudioSource's
// clip or one of its one-shots). Voice positions advance with unscaled frame time, so sounds keep
// their pace under slow motion and pause menus; the same state is kept with or without a device.
//
// Output::Device opens SDL_mixer on SDL's audio driver, else on SDL's "dummy" driver (silent, with
// a warning), else runs headless. Headless there is no device at all, and every play is recorded
// (clip, volume, time) for tests and headless runs.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/EngineSystem.hpp"

namespace engine {

class Engine;
class MixerOutput;

class AudioSystem : public EngineSystem {
public:
    enum class Output { Device, Headless };
    struct Play {
        std::shared_ptr<const AudioClip> source;
        std::string_view clip;  // the source's name, held by `source`: a play copies no text
        float volume = 0;  // as heard: 0 for a muted source
        double time = 0;   // engine time (scaled) when it started
        int frame = 0;
        bool loop = false;
    };

    AudioSystem(Engine& engine, Output wanted);
    ~AudioSystem() override;
    // The engine's audio system; one is added headless when the engine has none.
    static AudioSystem& of(Engine& engine);

    bool headless() const { return !output_; }
    // The SDL driver sounds go to; empty when headless.
    const std::string& driver() const { return driver_; }
    // The plays since the start, oldest first (headless only). Past kRecordedPlays the older half is
    // dropped, so a long headless run neither grows without end nor allocates while it plays.
    static constexpr size_t kRecordedPlays = 1024;
    const std::vector<Play>& plays() const { return plays_; }

    // Starts a voice; 0 (nothing) without a clip. `volume` is clamped to 0..1.
    uint32_t play(std::shared_ptr<const AudioClip> clip, float volume, bool loop);
    void stop(uint32_t voice);
    void setPaused(uint32_t voice, bool paused);
    void setVolume(uint32_t voice, float volume);
    // Whether the voice still plays (paused counts); false once it ended or was stopped.
    bool active(uint32_t voice) const;
    bool paused(uint32_t voice) const;
    // Seconds into the clip (wrapped for loops), 0 for a voice that is gone.
    float position(uint32_t voice) const;
    size_t activeVoices() const { return voices_.size(); }

    void beginFrame(Engine& engine) override;
    // Every voice holds still while the game is suspended, and goes on where it was.
    void suspendChanged(Engine& engine, bool suspended) override;
    bool suspended() const { return suspended_; }

private:
    struct Voice {
        uint32_t id;
        std::shared_ptr<const AudioClip> clip;
        bool loop;
        bool paused = false;
        double position = 0;
        int channel = -1;  // mixer channel, -1 headless or when none was free
    };
    void openDevice();
    Voice* find(uint32_t id);
    const Voice* find(uint32_t id) const;

    Engine& engine_;
    std::unique_ptr<MixerOutput> output_;
    std::string driver_;
    std::vector<Voice> voices_;
    std::vector<Play> plays_;
    uint32_t nextVoice_ = 1;
    bool suspended_ = false;
};

}  // namespace engine
