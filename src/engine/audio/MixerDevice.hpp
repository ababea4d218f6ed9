#pragma once
// An open SDL_mixer device in the clip format (AudioClip::kSampleRate, 16-bit, stereo; SDL converts
// for the hardware). Opening while one is open shares it: SDL_mixer and SDL count the opens, and
// each MixerDevice closes its own on destruction.
#include <memory>
#include <string>

namespace engine {

class MixerDevice {
public:
    // `driver` forces an SDL audio driver ("dummy", "disk"); empty leaves the choice to SDL
    // (SDL_AUDIODRIVER, else the platform's). A driver only applies when no device is open yet.
    // Null with `error` set when the device cannot open.
    static std::unique_ptr<MixerDevice> open(const std::string& driver, std::string& error);
    ~MixerDevice();
    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;

    // The SDL driver in use ("pulseaudio", "alsa", "dummy", ...).
    std::string driver() const;

private:
    MixerDevice() = default;
};

}  // namespace engine
