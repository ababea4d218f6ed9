/*
 * Plays sounds for a scene object by holding voice numbers and passing each request on to the
 * engine's AudioSystem, which owns the playback state. One number stands for the source's own
 * clip, with 0 for none, and a list holds the one-shots. LateUpdate drops finished one-shots and
 * passes on volume changes.
 */
#include "engine/audio/AudioSource.hpp"

#include <algorithm>

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace engine {

DUSK_COMPONENT(AudioSource);

void AudioSource::Describe(TypeBuilder& b) {
    b.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("mute", &AudioSource::mute)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .op("Play", &AudioSource::Play)
        .op("Stop", &AudioSource::Stop)
        .op("Pause", &AudioSource::Pause)
        .op("UnPause", &AudioSource::UnPause);
}

AudioSystem& AudioSource::system() const { return AudioSystem::of(engine()); }

// Room made as the source joins the scene, so its first sounds in play allocate nothing.
void AudioSource::Reserve() { voices_.oneShots.reserve(Voices::kRoom); }

// The main number stays set when a clip ends by itself, so this turns true again only after Stop.
bool AudioSource::silent() const { return !voices_.main && voices_.oneShots.empty(); }

// Only the source's volume is clamped: 0.5 with a scale of 3 gives 1.5, which AudioSystem::play
// then cuts to 1.
float AudioSource::heardVolume(float scale) const { return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * scale; }

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

// Stop does not ask whether the source is enabled, so it still works from here.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::LateUpdate() {
    if (silent()) return;
    AudioSystem& audio = system();
    // Done before the volume test, so the list shrinks even while the volume stays the same.
    std::erase_if(voices_.oneShots, [&](const Voices::OneShot& s) { return !audio.active(s.voice); });
    const float heard = heardVolume(1);
    // With volume and mute unchanged, no voice is touched.
    if (heard == voices_.heard) return;
    voices_.heard = heard;
    audio.setVolume(voices_.main, heard);
    for (const auto& s : voices_.oneShots) audio.setVolume(s.voice, heardVolume(s.scale));
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) return;
    AudioSystem& audio = system();
    // Ends the earlier run of the clip but leaves the one-shots alone. A number of 0 matches no
    // voice and does nothing.
    audio.stop(voices_.main);
    voices_.heard = heardVolume(1);
    voices_.main = audio.play(clip.shared(), voices_.heard, loop);
}

void AudioSource::Stop() {
    if (silent()) return;
    AudioSystem& audio = system();
    audio.stop(voices_.main);
    // Back to 0, so later calls see a silent source and return early.
    voices_.main = 0;
    for (const auto& s : voices_.oneShots) audio.stop(s.voice);
    voices_.oneShots.clear();
}

void AudioSource::Pause() {
    if (silent()) return;
    AudioSystem& audio = system();
    audio.setPaused(voices_.main, true);
    for (const auto& s : voices_.oneShots) audio.setPaused(s.voice, true);
}

void AudioSource::UnPause() {
    if (silent()) return;
    AudioSystem& audio = system();
    audio.setPaused(voices_.main, false);
    for (const auto& s : voices_.oneShots) audio.setPaused(s.voice, false);
}

void AudioSource::PlayOneShot(const AudioClipRef& sound, float volumeScale) {
    if (!isActiveAndEnabled() || !sound) return;
    volumeScale = std::max(0.0f, volumeScale);
    // The scale is kept beside the voice, so LateUpdate can work out its volume again when the
    // source's changes.
    if (uint32_t voice = system().play(sound.shared(), heardVolume(volumeScale), false))
        voices_.oneShots.push_back({voice, volumeScale});
}

bool AudioSource::isPlaying() const {
    if (!voices_.main) return false;
    const AudioSystem& audio = system();
    // A paused voice still counts as active, so both questions are needed.
    return audio.active(voices_.main) && !audio.paused(voices_.main);
}

float AudioSource::time() const { return voices_.main ? system().position(voices_.main) : 0.0f; }

}  // namespace engine
