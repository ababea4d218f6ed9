#pragma once
// Audio clips by content name, made once per file and shared:
//   "Coin"          assets/Sounds/Coin.json (synthesized, see SoundDefinition), else Coin.wav / Coin.ogg
//   "Music/Forest"  assets/Music/Forest.json (a note pattern, see MusicPattern), else .wav / .ogg
// WAV and OGG files are decoded by SDL_mixer; with no device open (headless) it decodes through
// SDL's silent "dummy" driver for the moment it needs. A name that fails is remembered with its
// error, so it is reported once.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;

class AudioClipLibrary {
public:
    // The clip, or null with `error` naming the file (and JSON path).
    static std::shared_ptr<const AudioClip> load(std::string_view name, std::string& error);
    // Forgets every clip made so far; the next load makes it afresh (clips in use live on).
    static void clear();
    // Reads every file under assets/Sounds (or assets/Music) afresh; one line per problem.
    static void checkSounds(std::vector<std::string>& errors);
    static void checkMusic(std::vector<std::string>& errors);
};

}  // namespace engine
