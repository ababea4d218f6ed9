/*
 * Keeps a list of playing voices, and this list, not the mixer, decides what is still playing.
 * play adds a voice and returns its number, beginFrame advances the positions and drops voices
 * that have ended, and the other calls look a voice up by number and ignore one that is gone. With
 * an output, each change is also passed to the voice's mixer channel; without one, plays are
 * recorded instead.
 */
#include "engine/audio/AudioSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/MixerOutput.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

namespace engine {

AudioSystem::AudioSystem(Engine& engine, Output wanted) : engine_(engine) {
    if (wanted == Output::Device) openDevice();
    // Tests the output rather than `wanted`, since a failed device also leaves the system headless
    // and recording.
    if (!output_) plays_.reserve(kRecordedPlays);
}

void AudioSystem::openDevice() {
    if (MixerOutput::inUse()) {
        Log::warning("audio: another engine holds the sound device; this one runs without audio output");
        return;
    }
    std::string error;
    auto device = MixerDevice::open("", error);
    if (!device) {
        Log::warning("audio: no sound device (" + error + "); using SDL's silent \"dummy\" driver");
        device = MixerDevice::open("dummy", error);
    }
    if (!device) {
        Log::warning("audio: SDL's \"dummy\" driver failed too (" + error + "); running without audio output");
        return;
    }
    // Read before the device is moved into the output.
    driver_ = device->driver();
    output_ = std::make_unique<MixerOutput>(std::move(device));
}

// Defined here because destroying the unique_ptr needs the complete MixerOutput type.
AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::of(Engine& engine) {
    if (auto* system = engine.system<AudioSystem>()) return *system;
    return engine.addSystem<AudioSystem>(engine, Output::Headless);
}

// The pointer is good only until a voice is added or erased, as either may move the elements.
AudioSystem::Voice* AudioSystem::find(uint32_t id) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    return it == voices_.end() ? nullptr : &*it;
}

// The cast is harmless: the other overload changes nothing, and the result is const again.
const AudioSystem::Voice* AudioSystem::find(uint32_t id) const { return const_cast<AudioSystem*>(this)->find(id); }

uint32_t AudioSystem::play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    if (!clip) return 0;
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (output_) {
        // `clip` is copied here because the output needs it on the next line.
        voices_.push_back({nextVoice_, clip, loop});
        voices_.back().channel = output_->play(clip, volume, loop);
    } else {
        // At 1024 records the oldest 512 go. Erasing keeps the vector's capacity, so the room
        // reserved at the start is enough.
        if (plays_.size() == kRecordedPlays) plays_.erase(plays_.begin(), plays_.begin() + kRecordedPlays / 2);
        // Recorded before the next line moves `clip` away.
        plays_.push_back({clip, clip->name(), volume, engine_.time.time, engine_.time.frameCount, loop});
        voices_.push_back({nextVoice_, std::move(clip), loop});
    }
    // Numbers start at 1, which leaves 0 free to mean no voice.
    return nextVoice_++;
}

void AudioSystem::stop(uint32_t voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
    if (it == voices_.end()) return;
    if (output_) output_->release(it->channel);
    voices_.erase(it);
}

void AudioSystem::setPaused(uint32_t voice, bool paused) {
    Voice* v = find(voice);
    // A repeated request stops here and does not reach the mixer.
    if (!v || v->paused == paused) return;
    v->paused = paused;
    if (output_) output_->setPaused(v->channel, paused);
}

void AudioSystem::setVolume(uint32_t voice, float volume) {
    Voice* v = find(voice);
    // Headless this has no effect, as a voice does not store its volume.
    if (v && output_) output_->setVolume(v->channel, volume);
}

bool AudioSystem::active(uint32_t voice) const { return find(voice) != nullptr; }

bool AudioSystem::paused(uint32_t voice) const {
    const Voice* v = find(voice);
    return v && v->paused;
}

float AudioSystem::position(uint32_t voice) const {
    const Voice* v = find(voice);
    return v ? static_cast<float>(v->position) : 0.0f;
}

void AudioSystem::suspendChanged(Engine&, bool suspended) {
    suspended_ = suspended;
    if (!output_) return;
    // Voices paused on their own are skipped, so the end of a suspension does not start them.
    // Their `paused` flags stay untouched, which is how the two kinds of pause are told apart.
    for (const Voice& v : voices_)
        if (!v.paused) output_->setPaused(v.channel, suspended);
}

void AudioSystem::beginFrame(Engine& engine) {
    const double dt = engine.time.unscaledDeltaTime;
    for (auto it = voices_.begin(); it != voices_.end();) {
        const double length = it->clip->length();
        if (!it->paused) it->position += dt;
        // A two-second loop at 1.9 that advances by 0.2 reaches 2.1 and wraps to 0.1. A loop of
        // zero length cannot wrap and ends in the next branch.
        if (it->loop && length > 0) {
            it->position = std::fmod(it->position, length);
        } else if (it->position >= length) {
            if (output_) output_->release(it->channel);
            // erase returns the following voice, so the step at the bottom of the loop is skipped.
            it = voices_.erase(it);
            continue;
        }
        ++it;
    }
}

}  // namespace engine
