/*
 * Turns a JSON music document into tracks of notes counted in steps, then renders them into one
 * looping clip. read checks the document and takes the longest track's step count as the loop's
 * length. samples depends on those checks: it divides by each track's step count and repeats
 * shorter tracks to fill the loop.
 */
#include "engine/audio/MusicPattern.hpp"

#include <cmath>
#include <sstream>

#include "engine/content/AssetFileContext.hpp"

namespace engine {
namespace {

constexpr float kMaxLoopSeconds = 600;

// Hz of a note name such as "C4", "F#3" or "Bb2" (A4 = 440 Hz); 0 when it is not one.
float noteFrequency(const std::string& token) {
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (token.size() < 2 || token.size() > 3) return 0;
    const char letter = token[0];
    if (letter < 'A' || letter > 'G') return 0;
    int semitone = kSemitones[letter - 'A'];
    size_t at = 1;
    // A flat may take the value below zero: Cb4 gives -1, which lands on B3.
    if (token[at] == '#' || token[at] == 'b') semitone += token[at++] == '#' ? 1 : -1;
    // Exactly one octave digit must be left. For "C#" the length test fails first, so the missing
    // digit is never read.
    if (at + 1 != token.size() || token[at] < '0' || token[at] > '8') return 0;
    // Octaves begin at C and A4 is 69. F#3 is 12 * (3 + 1) + 6 = 54, about 185 Hz.
    const int midi = 12 * (token[at] - '0' + 1) + semitone;
    return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

}  // namespace

MusicPattern MusicPattern::read(const nlohmann::json& document, AssetFileContext& ctx) {
    MusicPattern music;
    ctx.expectObject(document, {"tempo", "stepsPerBeat", "volume", "tracks"});
    ctx.required(document, "tempo", music.tempo_);
    // stepSeconds divides by the tempo and by stepsPerBeat, so neither may get past these checks
    // as zero.
    if (music.tempo_ < 20 || music.tempo_ > 400) ctx.at("tempo", [&] { ctx.fail("must be from 20 to 400 beats a minute"); });
    if (ctx.optional(document, "stepsPerBeat", music.stepsPerBeat_) && (music.stepsPerBeat_ < 1 || music.stepsPerBeat_ > 16))
        ctx.at("stepsPerBeat", [&] { ctx.fail("must be from 1 to 16"); });
    if (ctx.optional(document, "volume", music.volume_) && (music.volume_ < 0 || music.volume_ > 4))
        ctx.at("volume", [&] { ctx.fail("must be from 0 to 4"); });

    auto tracks = document.find("tracks");
    if (tracks == document.end()) ctx.fail("missing \"tracks\"");
    ctx.at("tracks", [&] {
        ctx.expectArray(*tracks);
        if (tracks->empty()) ctx.fail("no tracks");
        for (size_t i = 0; i < tracks->size(); ++i)
            ctx.at(std::to_string(i), [&] {
                music.tracks_.push_back(readTrack((*tracks)[i], ctx));
                music.steps_ = std::max(music.steps_, music.tracks_.back().steps);
            });
        // A second pass, as the longest track is known only after all are read. Beside 8 steps, a
        // track of 4 plays twice, but one of 6 fails because 8 % 6 is 2.
        for (size_t i = 0; i < music.tracks_.size(); ++i)
            if (music.steps_ % music.tracks_[i].steps != 0)
                ctx.at(std::to_string(i), [&] {
                    ctx.at("notes", [&] {
                        ctx.fail(std::to_string(music.tracks_[i].steps) + " steps do not fit the loop's " +
                                 std::to_string(music.steps_) + " a whole number of times");
                    });
                });
    });
    if (music.steps_ * music.stepSeconds() > kMaxLoopSeconds) ctx.fail("the loop is longer than 600 seconds");
    return music;
}

MusicPattern::Track MusicPattern::readTrack(const nlohmann::json& v, AssetFileContext& ctx) {
    // "pitch", "pitchEnd" and "duration" are refused here although readTone would read them, since
    // pitch and length come from the notes.
    ctx.expectObject(v, {"wave", "volume", "duty", "envelope", "notes"});
    Track track;
    Synth::readTone(v, track.tone, ctx);
    std::string text;
    ctx.required(v, "notes", text);
    ctx.at("notes", [&] {
        std::istringstream in(text);
        std::string token;
        bool sounding = false;  // whether "-" has a note to hold
        while (in >> token) {
            if (token == "|") continue;
            if (token == "-") {
                if (!sounding) ctx.fail("step " + std::to_string(track.steps + 1) + ": \"-\" holds a note, but none sounds");
                // sounding is true only after a note was added, so back() exists. "E5 - G5 ."
                // becomes a note at step 0 for 2 steps and one at step 2 for 1, in a track of 4
                // steps.
                ++track.notes.back().steps;
            } else if (token == ".") {
                sounding = false;
            } else {
                const float pitch = noteFrequency(token);
                if (pitch <= 0)
                    ctx.fail("step " + std::to_string(track.steps + 1) + ": \"" + token +
                             "\" is not a note (C0 to B8, as in C4, F#3, Bb2), \"-\" or \".\"");
                track.notes.push_back({track.steps, 1, pitch});
                sounding = true;
            }
            ++track.steps;
        }
        if (track.steps == 0) ctx.fail("no steps");
    });
    return track;
}

std::vector<int16_t> MusicPattern::samples() const {
    const double step = stepSeconds();
    std::vector<float> mono(frames(), 0.0f);
    uint32_t seed = 1;
    for (const auto& track : tracks_)
        for (int repeat = 0; repeat < steps_ / track.steps; ++repeat)
            for (const auto& note : track.notes) {
                Tone tone = track.tone;
                tone.pitch = note.pitch;
                tone.duration = static_cast<float>(note.steps * step);
                // The start comes from the absolute step (step 2 in the second pass of a 4-step
                // track is step 6), so rounding does not add up over the loop. Each note has its
                // own seed, handed out in a fixed order, so noise hits differ yet every render is
                // the same.
                Synth::add(tone, mono, frameAt(repeat * track.steps + note.step), true, seed++);
            }
    return Synth::toSamples(mono, volume_);
}

}  // namespace engine
