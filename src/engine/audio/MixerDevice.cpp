/*
 * Starts SDL's audio subsystem, then opens SDL_mixer in the clip format, and undoes both in
 * reverse order on destruction. Each successful open holds one count of both, so a failed mixer
 * open must give the subsystem's count back.
 */
#include "engine/audio/MixerDevice.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioClip.hpp"

namespace engine {

std::unique_ptr<MixerDevice> MixerDevice::open(const std::string& driver, std::string& error) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    const bool shared = Mix_QuerySpec(&frequency, &format, &channels) != 0;
    // SDL picks its driver while the subsystem starts, so the hint goes in before that and is
    // reset straight after.
    if (!shared && !driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    const int initialised = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (!shared && !driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (initialised != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, AudioClip::kChannels, 1024, nullptr, 0) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::unique_ptr<MixerDevice>(new MixerDevice);
}

MixerDevice::~MixerDevice() {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string MixerDevice::driver() const {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

}  // namespace engine
