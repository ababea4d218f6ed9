/*
 * Finds the file behind a clip name, makes the clip and remembers the outcome, good or bad, under
 * the file's path. A recording is decoded at once; a JSON definition is parsed at once, but its
 * samples come from a maker that tries the disk cache before it synthesises. The folder checks use
 * the same readers but pass by the remembered entries, so they see the files as they are now.
 */
#include "engine/audio/AudioClipLibrary.hpp"

#include <SDL_mixer.h>

#include <filesystem>
#include <map>
#include <optional>

#include "engine/content/AssetFileContext.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/ClipDiskCache.hpp"
#include "engine/audio/MixerDevice.hpp"
#include "engine/audio/MixerOutput.hpp"
#include "engine/audio/MusicPattern.hpp"
#include "engine/audio/SoundDefinition.hpp"
#include "engine/content/AssetChecks.hpp"
#include "engine/content/Assets.hpp"
#include "engine/content/ContentError.hpp"
#include "engine/content/JsonFile.hpp"
#include "engine/core/FileTree.hpp"
#include "engine/core/TextFile.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMusicPrefix = "Music/";
// In order of preference: with both Coin.json and Coin.wav present, the definition wins.
constexpr const char* kExtensions[] = {".json", ".wav", ".ogg"};

// Holds either a clip and an empty error, or no clip and the reason.
struct Entry {
    std::shared_ptr<const AudioClip> clip;
    std::string error;
};

// Keyed by file path, so tests that point the asset root elsewhere never see stale entries.
std::map<std::string, Entry, std::less<>>& cache() {
    // Nothing guards the map, so load and clear must not run on two threads at the same time.
    static std::map<std::string, Entry, std::less<>> entries;
    return entries;
}

std::shared_ptr<const AudioClip> decodeFile(const fs::path& file, std::string name, const std::string& display) {
    // Shares the open device; with none (headless) a silent one serves for the moment.
    std::string error;
    // Held until the function returns: Mix_LoadWAV needs an open device and converts the sound to
    // that device's format.
    auto device = MixerDevice::open("dummy", error);
    if (!device) throw ContentError(display, "", "cannot decode without SDL audio: " + error);
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (!chunk) throw ContentError(display, "", std::string("cannot decode: ") + Mix_GetError());
    // The chunk is in the device format, which is the clip format.
    const auto* begin = reinterpret_cast<const int16_t*>(chunk->abuf);
    // `alen` counts bytes, two to a sample: 176400 bytes give 88200 samples, which is 44100 stereo
    // frames or one second. The samples are copied, so the chunk can be freed right after.
    std::vector<int16_t> samples(begin, begin + chunk->alen / sizeof(int16_t));
    Mix_FreeChunk(chunk);
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples));
}

// Samples from the disk cache when it holds this definition's, else made and stored there.
template <class Definition>
AudioClip::Maker maker(Definition definition, std::string key) {
    // The closure owns its definition and key, because it may run long after the function that
    // built it has returned.
    return [definition = std::move(definition), key = std::move(key)] {
        // The expected count goes along, so a stored file of another length is refused and the
        // samples are made again.
        if (auto samples = ClipDiskCache::load(key, definition.frames() * AudioClip::kChannels)) return std::move(*samples);
        std::vector<int16_t> samples = definition.samples();
        ClipDiskCache::store(key, samples);
        return samples;
    };
}

template <class Definition>
std::shared_ptr<const AudioClip> synthesised(std::string name, Definition definition, std::string key) {
    // Read before `definition` is moved into the maker; in the call below the order of evaluation
    // would not be certain.
    const size_t frames = definition.frames();
    auto clip = std::make_shared<const AudioClip>(std::move(name), frames, maker(std::move(definition), std::move(key)));
    // With a device that may play it, made now rather than at its first play; with none, never.
    if (MixerOutput::inUse()) clip->samples();
    return clip;
}

// Turns every standard exception into an entry with an error, so a failure is remembered just as a
// clip is.
Entry read(const fs::path& file, std::string name, bool music) {
    const std::string display = displayName(file);
    try {
        if (file.extension() != ".json") return {decodeFile(file, std::move(name), display), {}};
        // Definitions are checked every time; only the synthesis is saved by the disk cache.
        std::string why;
        std::optional<std::string> text = readTextFile(file, why);
        if (!text) throw ContentError(display, "", why);
        AssetFileContext ctx(display);
        const auto document = parseJsonText(*text, display);
        // The prefix keeps equal JSON text in the two folders apart, since two different classes
        // render it. The key is the raw text, so even a changed space leads to a new synthesis.
        std::string key = (music ? "music\n" : "sound\n") + *text;
        if (music) return {synthesised(std::move(name), MusicPattern::read(document, ctx), std::move(key)), {}};
        return {synthesised(std::move(name), SoundDefinition::read(document, ctx), std::move(key)), {}};
    } catch (const ContentError& e) {
        return {nullptr, e.what()};
    } catch (const std::exception& e) {
        // Exceptions from elsewhere do not know the file, so its name is put in front.
        return {nullptr, display + ": " + e.what()};
    }
}

// Definitions are only parsed here: rendering cannot fail once they read.
void checkFolder(const char* folder, bool music, std::vector<std::string>& errors) {
    // Problems met while listing are reported, and the files that were found are still checked.
    FileTree tree = listFiles(assetRoot() / folder);
    errors.insert(errors.end(), tree.problems.begin(), tree.problems.end());
    for (const fs::path& file : tree.files) {
        const std::string display = displayName(file);
        const std::string ext = file.extension().string();
        try {
            if (ext == ".json") {
                AssetFileContext ctx(display);
                const auto document = readJsonFile(file, display);
                if (music) MusicPattern::read(document, ctx);
                else SoundDefinition::read(document, ctx);
            } else if (ext == ".wav" || ext == ".ogg") {
                // The clip is dropped; decoding it is the test. Files with other extensions are
                // passed over.
                decodeFile(file, file.stem().string(), display);
            }
        } catch (const ContentError& e) {
            errors.push_back(e.what());
        } catch (const std::exception& e) {
            errors.push_back(display + ": " + e.what());
        }
    }
}

}  // namespace

// "Music/Forest" is cut to "Forest" before the name check, then looked up in the Music folder; a
// name without the prefix goes to Sounds.
std::shared_ptr<const AudioClip> AudioClipLibrary::load(std::string_view name, std::string& error) {
    const bool music = name.starts_with(kMusicPrefix);
    const std::string_view base = music ? name.substr(kMusicPrefix.size()) : name;
    if (!isSafeAssetName(base)) {
        error = '"' + std::string(name) + "\" is not an audio clip name";
        return nullptr;
    }
    const fs::path stem = assetRoot() / (music ? "Music" : "Sounds") / std::string(base);
    for (const char* ext : kExtensions) {
        fs::path file = stem;
        // Appended rather than replaced, so a dot within the name would stay part of it.
        file += ext;
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) continue;
        // The first file that exists settles the matter: a broken Coin.json gives its error and
        // does not fall back to Coin.wav. A name with no file at all is not remembered, so a file
        // added later is found.
        auto it = cache().find(file.string());
        if (it == cache().end()) it = cache().emplace(file.string(), read(file, std::string(name), music)).first;
        // Assigned on success too, which clears whatever text the caller's string held.
        error = it->second.error;
        return it->second.clip;
    }
    error = "no audio clip \"" + std::string(name) + "\" (" + displayName(stem) + ".json, .wav or .ogg)";
    return nullptr;
}

void AudioClipLibrary::clear() { cache().clear(); }

void AudioClipLibrary::checkSounds(std::vector<std::string>& errors) { checkFolder("Sounds", false, errors); }
void AudioClipLibrary::checkMusic(std::vector<std::string>& errors) { checkFolder("Music", true, errors); }

DUSK_ASSET_CHECK("sounds", AudioClipLibrary::checkSounds);
DUSK_ASSET_CHECK("music", AudioClipLibrary::checkMusic);

}  // namespace engine
