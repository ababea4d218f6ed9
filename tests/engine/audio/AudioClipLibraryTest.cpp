/*
 * Loads clips by name from a temporary asset folder and from the game's own, and checks what comes
 * back or which error is reported. A name maps to a file under Sounds, or under Music if it starts
 * with "Music/", and may lead to a JSON description or a recorded file. Clips are shared: loading
 * a name again gives the same object, and a clip field read from JSON points at it too.
 */
#include "engine/audio/AudioClipLibrary.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/AssetFileContext.hpp"
#include "support/TempAssetRoot.hpp"
#include "engine/audio/AudioClipRef.hpp"
#include "engine/audio/SoundDefinition.hpp"
#include "engine/content/Assets.hpp"
#include "engine/content/ContentError.hpp"
#include "engine/content/JsonFile.hpp"
#include "engine/audio/WavWriter.hpp"

namespace engine {
namespace {

// Used twice, as a file for the library and rendered directly for the WAV file, so both come from
// one definition.
constexpr const char* kBlip = R"({"wave": "square", "pitch": 660, "duration": 0.25})";

TEST(AudioClipLibrary, ClipsByNameFromDefinitionsPatternsAndFiles) {
    testsupport::TempAssetRoot root;
    root.write("Sounds/Blip.json", kBlip);
    root.write("Music/Loop.json", R"({"tempo": 120, "tracks": [{"notes": "C4 E4 G4 -"}]})");
    AssetFileContext ctx("Sounds/Blip.json");
    // Rendered without the library, which gives samples to compare with once the WAV file has been
    // written and decoded.
    const AudioClip rendered("Tone", SoundDefinition::read(parseJsonText(kBlip, "Sounds/Blip.json"), ctx).samples());
    testsupport::writeWav(root.dir() / "Sounds" / "Tone.wav", rendered);

    std::string error;
    auto blip = AudioClipLibrary::load("Blip", error);
    ASSERT_TRUE(blip) << error;
    EXPECT_EQ(blip->name(), "Blip");
    EXPECT_FLOAT_EQ(blip->length(), 0.25f);
    // Compares pointers, not contents: a second load must return the same clip.
    EXPECT_EQ(AudioClipLibrary::load("Blip", error), blip);  // made once

    auto music = AudioClipLibrary::load("Music/Loop", error);
    ASSERT_TRUE(music) << error;
    // Four steps at tempo 120 make 1.0 s, or 0.25 s each; the "-" takes up a step like a note
    // does.
    EXPECT_FLOAT_EQ(music->length(), 1.0f);

    // The WAV holds the clip format, so decoding gives back the very samples.
    auto file = AudioClipLibrary::load("Tone", error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->samples(), rendered.samples());

    AudioClipRef ref;
    FieldCodec<AudioClipRef>::read("Blip", ref, ctx);
    // The field holds the clip the library already made, and a JSON null empties the field again.
    EXPECT_EQ(ref.get(), blip.get());
    FieldCodec<AudioClipRef>::read(nullptr, ref, ctx);
    EXPECT_FALSE(ref);
}

TEST(AudioClipLibrary, BadNamesAndFilesAreErrorsNotCrashes) {
    testsupport::TempAssetRoot root;
    root.write("Sounds/Bad.json", R"({"pitch": 440, "duration": 1, "envelope": {"sustain": 3}})");
    // Has the right extension and opening letters, so the failure has to come from decoding the
    // content.
    root.write("Sounds/Broken.wav", "RIFF this is no wave file");
    root.write("Music/Off.json", R"({"tempo": 120, "tracks": [{"notes": "C4 X"}]})");
    // The rows cover three stages: names refused for their form (paths that climb or start at the
    // root, and the empty name), names without a file, and files with bad content. Content errors
    // name the file and the place in it, as in "/tracks/0/notes: step 2" for the X after C4.
    const struct {
        const char* name;
        const char* error;
    } cases[] = {
        {"Missing", "no audio clip \"Missing\" (Sounds/Missing.json, .wav or .ogg)"},
        {"Music/Missing", "(Music/Missing.json, .wav or .ogg)"},
        {"../Sprites/palette", "is not an audio clip name"},
        {"/etc/passwd", "is not an audio clip name"},
        {"Music/../Sounds/Bad", "is not an audio clip name"},
        {"", "is not an audio clip name"},
        {"Bad", "Sounds/Bad.json: /envelope/sustain: must be from 0 to 1"},
        {"Broken", "Sounds/Broken.wav: /: cannot decode"},
        {"Music/Off", "Music/Off.json: /tracks/0/notes: step 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(AudioClipLibrary::load(c.name, error));
        // Looks for a fragment, so a row can leave out the rest of the message.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }

    AssetFileContext ctx("Scenes/Test.json");
    AudioClipRef ref;
    ctx.pushPath("clip");
    // In a JSON field a missing clip and a value of the wrong type both throw, where load()
    // reports through its string.
    EXPECT_THROW(FieldCodec<AudioClipRef>::read("Missing", ref, ctx), ContentError);
    EXPECT_THROW(FieldCodec<AudioClipRef>::read(42, ref, ctx), ContentError);

    std::vector<std::string> errors;
    // The checks collect errors rather than stop at the first. Both append to one list: Bad and
    // Broken from Sounds, Off from Music, three in all.
    AudioClipLibrary::checkSounds(errors);
    AudioClipLibrary::checkMusic(errors);
    ASSERT_EQ(errors.size(), 3u);
}

// The game's sounds are short and heard; its music loops are long enough not to nag.
TEST(AudioClipLibrary, ShippedSoundsAreShortAndAudible) {
    namespace fs = std::filesystem;
    // With an error code, a folder that cannot be opened gives an empty loop instead of an
    // exception. The count at the end keeps the test from passing without having looked at a
    // single clip.
    int checked = 0;
    for (const char* folder : {"Sounds", "Music"}) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(assetRoot() / folder, ec)) {
            if (entry.path().extension() != ".json") continue;
            const std::string stem = entry.path().stem().string();
            // Turns a file back into a library name: Music/Loop.json becomes "Music/Loop",
            // Sounds/Blip.json just "Blip".
            const std::string name = std::string(folder) == "Music" ? "Music/" + stem : stem;
            SCOPED_TRACE(name);
            std::string error;
            auto clip = AudioClipLibrary::load(name, error);
            ASSERT_TRUE(clip) << error;
            // Headless the length is known before any sample is made: it must be the samples' length.
            EXPECT_EQ(clip->samples().size(), clip->frames() * AudioClip::kChannels);
            int peak = 0;
            // Widened to int before abs, because the magnitude of -32768 does not fit in 16 bits.
            for (int16_t s : clip->samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
            // About 9 % of the 16-bit full scale of 32767, a floor that silent or nearly silent
            // clips miss.
            EXPECT_GT(peak, 3000);
            if (std::string(folder) == "Sounds") EXPECT_LE(clip->length(), 1.5f);
            else EXPECT_GE(clip->length(), 4.0f);
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace engine
