/*
 * Checks the synthesizer by measuring its output: loudness as root mean square and pitch from zero
 * crossings, over chosen windows of time. Definitions are short JSON texts, read by two helpers
 * under fixed file names. The windows are placed by the envelope and step times, so a change to
 * those times in a definition means moving its windows as well. The last test feeds in malformed
 * definitions and compares the file, JSON path and message of the resulting ContentError.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/content/AssetFileContext.hpp"
#include "engine/audio/MusicPattern.hpp"
#include "engine/audio/SoundDefinition.hpp"
#include "engine/content/ContentError.hpp"
#include "engine/content/JsonFile.hpp"

namespace engine {
namespace {

AudioClip sound(const char* text) {
    AssetFileContext ctx("Sounds/Test.json");
    return AudioClip("Test", SoundDefinition::read(parseJsonText(text, "Sounds/Test.json"), ctx).samples());
}

// Returns the pattern and not a clip, so that steps and notes can be examined before anything is
// rendered. Malformed music must therefore fail in read itself.
MusicPattern music(const char* text) {
    AssetFileContext ctx("Music/Test.json");
    return MusicPattern::read(parseJsonText(text, "Music/Test.json"), ctx);
}

// Left channel of [from, to) seconds.
std::vector<float> window(const AudioClip& clip, float from, float to) {
    // Samples are interleaved, so frame f has its left value at index 2 * f. Dividing by 32767
    // brings full scale to 1, and a window that runs past the end of the clip is cut short.
    std::vector<float> out;
    for (size_t f = static_cast<size_t>(from * AudioClip::kSampleRate);
         f < static_cast<size_t>(to * AudioClip::kSampleRate) && f < clip.frames(); ++f)
        out.push_back(clip.samples()[2 * f] / 32767.0f);
    return out;
}

float rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += v * v;
    // An empty window counts as silence, which avoids dividing by zero.
    return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / s.size()));
}

// Pitch from the rate of upward zero crossings.
float frequency(const std::vector<float>& s) {
    int crossings = 0;
    // A sample of exactly 0 counts as upper side, so a crossing that lands on 0 is counted once
    // and not twice.
    for (size_t i = 1; i < s.size(); ++i) crossings += s[i - 1] < 0 && s[i] >= 0;
    // The window must not be empty, as its size is the divisor. One crossing more or less shifts
    // the result by 1 / window length: about 3.3 Hz for 0.3 s, but 10 Hz for 0.1 s, so short
    // windows need wider tolerances.
    return crossings * static_cast<float>(AudioClip::kSampleRate) / static_cast<float>(s.size());
}

TEST(Synthesis, ASoundHasItsLengthPitchAndEnvelope) {
    // Attack and decay are over after 0.06 s and the release lies inside the 0.5 s, so the windows
    // starting at 0.1 s measure the steady part.
    AudioClip clip = sound(R"({"wave": "sine", "pitch": 440, "duration": 0.5, "volume": 0.8,
                               "envelope": {"attack": 0.01, "decay": 0.05, "sustain": 0.6, "release": 0.1}})");
    EXPECT_FLOAT_EQ(clip.length(), 0.5f);
    EXPECT_EQ(clip.samples().size(), clip.frames() * 2);
    EXPECT_NEAR(frequency(window(clip, 0.1f, 0.4f)), 440, 440 * 0.02);
    // Sustained at 0.6 of 0.8: a sine's RMS is its peak over sqrt(2).
    EXPECT_NEAR(rms(window(clip, 0.1f, 0.35f)), 0.48f / std::sqrt(2.0f), 0.01);
    EXPECT_LT(rms(window(clip, 0, 0.002f)), 0.1f);      // rising from silence
    EXPECT_LT(rms(window(clip, 0.495f, 0.5f)), 0.05f);  // fading out
    EXPECT_EQ(clip.samples()[0], clip.samples()[1]);     // same on both sides
}

TEST(Synthesis, SegmentsLayerAndSweep) {
    // A coin: two quick square blips, the second higher, from shared defaults.
    AudioClip coin = sound(R"({"wave": "square", "volume": 0.5,
        "envelope": {"attack": 0.001, "decay": 0, "sustain": 1, "release": 0.005},
        "segments": [{"pitch": 988, "duration": 0.08}, {"start": 0.08, "pitch": 1319, "duration": 0.12}]})");
    EXPECT_NEAR(coin.length(), 0.2f, 1e-4);
    EXPECT_NEAR(frequency(window(coin, 0.005f, 0.07f)), 988, 988 * 0.03);
    EXPECT_NEAR(frequency(window(coin, 0.09f, 0.19f)), 1319, 1319 * 0.03);
    // A square wave stays at plus or minus its peak, so its RMS is the volume itself, without the
    // division by sqrt(2) a sine needs.
    EXPECT_NEAR(rms(window(coin, 0.02f, 0.06f)), 0.5f, 0.02);

    AudioClip sweep = sound(R"({"wave": "triangle", "pitch": 200, "pitchEnd": 800, "duration": 1})");
    // The sweep rises by equal ratios: over 1 s the pitch is 200 * 4^t. The middle of the first
    // window, t = 0.05, gives about 214 Hz, where a linear rise would give 230.
    EXPECT_NEAR(frequency(window(sweep, 0, 0.1f)), 200 * std::pow(4.0f, 0.05f), 15);
    EXPECT_NEAR(frequency(window(sweep, 0.9f, 1)), 200 * std::pow(4.0f, 0.95f), 30);

    AudioClip noise = sound(R"({"wave": "noise", "pitch": 8000, "duration": 0.3})");
    EXPECT_GT(rms(window(noise, 0.05f, 0.25f)), 0.2f);
    // Two separate renders of the same noise must agree sample for sample, as a cached clip could
    // not be compared with a fresh one otherwise.
    EXPECT_EQ(noise.samples(), sound(R"({"wave": "noise", "pitch": 8000, "duration": 0.3})").samples());
}

TEST(Synthesis, MusicLoopsItsPatternWithHoldsAndRests) {
    // 120 bpm, two steps a beat: 0.25 s a step, 8 steps.
    MusicPattern m = music(R"({"tempo": 120, "volume": 1, "tracks": [
        {"wave": "sine", "envelope": {"attack": 0.002, "decay": 0, "sustain": 1, "release": 0.002},
         "notes": "A4 - - . | . . A5 ."},
        {"wave": "sine", "volume": 0.5, "notes": "A3 ."}]})");
    // The bar takes no step, so the first track has 4 + 4 steps. The second has 2 and repeats four
    // times to fill the loop.
    EXPECT_EQ(m.steps(), 8);
    // Rests leave no entry: eight steps give two notes, and the two holds after A4 lengthen it to
    // 3 steps.
    ASSERT_EQ(m.tracks()[0].notes.size(), 2u);
    EXPECT_EQ(m.tracks()[0].notes[0].steps, 3);
    EXPECT_NEAR(m.tracks()[0].notes[1].pitch, 880, 0.01);
    EXPECT_NEAR(m.tracks()[1].notes[0].pitch, 220, 0.01);

    AudioClip clip("Music/Test", m.samples());
    EXPECT_FLOAT_EQ(clip.length(), 2.0f);
    // Steps 1-3 hold A4 over the repeating A3; step 4 leaves only the A3 track; the bass rests on odd steps.
    EXPECT_GT(rms(window(clip, 0.26f, 0.49f)), 0.4f);
    // This is the second step, 0.25 to 0.5 s, where the bass rests. The margin of 0.01 s at both
    // ends keeps the 0.002 s attack and release out of the window.
    EXPECT_NEAR(frequency(window(clip, 0.26f, 0.49f)), 440, 15);
    EXPECT_LT(rms(window(clip, 0.76f, 0.99f)), 0.01f);
    EXPECT_GT(rms(window(clip, 1.01f, 1.24f)), 0.2f);
    EXPECT_LT(rms(window(clip, 1.26f, 1.49f)), 0.01f);
    // The bass sounds in this step too, but at half the volume it cannot stop A5 from crossing
    // zero once per cycle, so the count still gives 880.
    EXPECT_NEAR(frequency(window(clip, 1.51f, 1.74f)), 880, 30);
}

struct Malformed {
    const char* what;
    bool music;
    const char* text;
    // Compared exactly; an empty path stands for the root of the document.
    const char* path;
    // Needs to be just a part of the message, so the wording around it may change.
    const char* message;
};

TEST(Synthesis, MalformedDefinitionsNameFileAndPath) {
    // Indexes in paths count from 0 while steps in messages count from 1: in "C4 H4" the bad note
    // is step 2 of track 0. A track must divide the loop evenly, so 3 steps against 4 fail where 2
    // would fit.
    const Malformed cases[] = {
        {"bad JSON", false, R"({"pitch": 440,})", "", "bad JSON"},
        {"not an object", false, R"([1, 2])", "", "expected an object"},
        {"unknown key", false, R"({"pitch": 440, "duration": 1, "pich": 3})", "/pich", "unknown key"},
        {"no tone", false, R"({"wave": "sine"})", "", "needs \"segments\""},
        {"unknown wave", false, R"({"wave": "organ", "pitch": 440, "duration": 1})", "/wave", "unknown name \"organ\""},
        {"pitch out of range", false, R"({"pitch": -5, "duration": 1})", "/pitch", "must be from"},
        {"pitch not a number", false, R"({"pitch": "high", "duration": 1})", "/pitch", "expected a number"},
        {"too long", false, R"({"pitch": 440, "duration": 1e9})", "/duration", "must be from"},
        {"sustain above 1", false, R"({"pitch": 440, "duration": 1, "envelope": {"sustain": 2}})", "/envelope/sustain", "must be from"},
        {"envelope typo", false, R"({"pitch": 440, "duration": 1, "envelope": {"atack": 0}})", "/envelope/atack", "unknown key"},
        {"empty segments", false, R"({"segments": []})", "/segments", "no segments"},
        {"segment start", false, R"({"segments": [{"pitch": 440}, {"start": -1}]})", "/segments/1/start", "must be from"},
        {"segment not an object", false, R"({"segments": [3]})", "/segments/0", "expected an object"},
        {"no tempo", true, R"({"tracks": [{"notes": "C4"}]})", "", "missing \"tempo\""},
        {"tempo out of range", true, R"({"tempo": 0, "tracks": [{"notes": "C4"}]})", "/tempo", "must be from"},
        {"no tracks", true, R"({"tempo": 120, "tracks": []})", "/tracks", "no tracks"},
        {"bad note", true, R"({"tempo": 120, "tracks": [{"notes": "C4 H4"}]})", "/tracks/0/notes", "step 2: \"H4\" is not a note"},
        {"octave out of range", true, R"({"tempo": 120, "tracks": [{"notes": "C9"}]})", "/tracks/0/notes", "\"C9\" is not a note"},
        {"hold without a note", true, R"({"tempo": 120, "tracks": [{"notes": ". -"}]})", "/tracks/0/notes", "step 2: \"-\" holds a note"},
        {"empty notes", true, R"({"tempo": 120, "tracks": [{"notes": " | "}]})", "/tracks/0/notes", "no steps"},
        {"uneven tracks", true, R"({"tempo": 120, "tracks": [{"notes": "C4 D4 E4 F4"}, {"notes": "C3 . ."}]})",
         "/tracks/1/notes", "3 steps do not fit the loop's 4"},
        {"track pitch", true, R"({"tempo": 120, "tracks": [{"notes": "C4", "pitch": 3}]})", "/tracks/0/pitch", "unknown key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const char* file = c.music ? "Music/Test.json" : "Sounds/Test.json";
        try {
            if (c.music) music(c.text);
            else sound(c.text);
            // Reached when nothing was thrown. ADD_FAILURE does not leave the function, so the
            // remaining cases still run.
            ADD_FAILURE() << "read without error";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), file);
            EXPECT_EQ(e.path(), c.path);
            EXPECT_NE(e.message().find(c.message), std::string::npos) << e.message();
        }
    }
}

}  // namespace
}  // namespace engine
