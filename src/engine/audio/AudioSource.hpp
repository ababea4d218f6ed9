#pragma once
// Plays audio clips from a scene object: its own clip (Play / Stop / Pause / UnPause, looping or
// not) and any number of one-shots over it. Volume and mute apply to all of them, also while they
// play (changes take effect at the next LateUpdate); a muted source keeps playing silently, so
// unmuting resumes at the right place. Disabling the component or its object stops its sounds.
//
//     if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(jumpSound, 0.8f);
//
// Sounds are heard only from an active, enabled source; calls on any other do nothing.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"

namespace engine {

class AudioSystem;
class TypeBuilder;

class AudioSource : public Component {
public:
    AudioClipRef clip;
    float volume = 1;  // 0 to 1
    bool loop = false;  // read when the clip starts
    bool mute = false;
    bool playOnAwake = false;  // plays the clip whenever the source becomes enabled

    void Reserve() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    static void Describe(TypeBuilder& b);

    // Starts the clip from the beginning (restarting it if it plays).
    void Play();
    // Stops the clip and the one-shots.
    void Stop();
    void Pause();
    void UnPause();
    // Plays `sound` once at `volumeScale` times the source's volume, over whatever else plays.
    void PlayOneShot(const AudioClipRef& sound, float volumeScale = 1);

    // The clip is playing (not paused, not finished).
    bool isPlaying() const;
    // Seconds into the clip; 0 when it does not play.
    float time() const;
    // The clip's length in seconds; 0 without a clip.
    float clipLength() const { return clip ? clip->length() : 0.0f; }

private:
    // Live voices; a copy (a clone) starts silent.
    struct Voices {
        Voices() = default;
        Voices(const Voices&) {}
        Voices& operator=(const Voices&) { return *this; }
        uint32_t main = 0;
        struct OneShot {
            uint32_t voice;
            float scale;
        };
        static constexpr size_t kRoom = 8;  // one-shots at once, as a rule (a row of bullets bursting together)
        std::vector<OneShot> oneShots;
        float heard = 1;  // the volume last given to the voices
    };
    float heardVolume(float scale) const;
    // The engine's audio system, added headless on first use.
    AudioSystem& system() const;
    // No voice started: nothing to touch (and no audio system to create while the engine shuts down).
    bool silent() const;

    Voices voices_;
};

}  // namespace engine
