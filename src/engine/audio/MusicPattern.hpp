#pragma once
// A music loop written as note patterns (assets/Music/<Name>.json), rendered once to a PCM clip
// that loops seamlessly:
//     {"tempo": 132, "stepsPerBeat": 2, "volume": 0.5,
//      "tracks": [
//        {"wave": "square", "duty": 0.25, "volume": 0.5, "notes": "E5 - G5 - | C6 . B5 A5"},
//        {"wave": "triangle", "notes": "C3 - - - G2 - - -"},
//        {"wave": "noise", "volume": 0.3, "envelope": {"decay": 0.04, "sustain": 0, "release": 0},
//         "notes": "C8 . C8 . C8 . C8 C8"}]}
// Each token of "notes" is one step (1 / stepsPerBeat of a beat): a note from C0 to B8 ("C4",
// "F#3", "Bb2"), "-" to hold the note before it one step longer, "." for a rest; "|" is ignored
// (bar lines for the reader). The loop is as long as the longest track; shorter tracks repeat,
// and must fit it a whole number of times. A track also takes "envelope" (see Tone); for noise,
// the note sets how fast the noise changes.
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/Synth.hpp"

namespace engine {

class AssetFileContext;

class MusicPattern {
public:
    struct Note {
        int step = 0;
        int steps = 1;
        float pitch = 440;
    };
    struct Track {
        Tone tone;  // pitch and duration come from each note
        std::vector<Note> notes;
        int steps = 0;
    };

    static MusicPattern read(const nlohmann::json& document, AssetFileContext& ctx);
    // The loop's length, known without making it.
    size_t frames() const { return frameAt(steps_); }
    // Interleaved stereo, frames() long.
    std::vector<int16_t> samples() const;

    // Seconds per step and steps in the whole loop.
    float stepSeconds() const { return 60.0f / tempo_ / static_cast<float>(stepsPerBeat_); }
    int steps() const { return steps_; }
    const std::vector<Track>& tracks() const { return tracks_; }

private:
    size_t frameAt(int step) const {
        return static_cast<size_t>(std::lround(step * static_cast<double>(stepSeconds()) * AudioClip::kSampleRate));
    }
    static Track readTrack(const nlohmann::json& v, AssetFileContext& ctx);

    float tempo_ = 120;
    int stepsPerBeat_ = 2;
    float volume_ = 0.5f;
    int steps_ = 0;
    std::vector<Track> tracks_;
};

}  // namespace engine
