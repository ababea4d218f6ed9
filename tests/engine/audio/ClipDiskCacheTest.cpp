/*
 * Checks that clips kept on disk have exactly the samples a fresh render gives, and when files
 * appear in the cache folder. A test writes JSON definitions into a temporary asset root and loads
 * them through AudioClipLibrary, with XDG_CACHE_HOME pointing at a folder or file below that root.
 * The expected samples come straight from SoundDefinition or MusicPattern. Clearing the library
 * before a load makes it start with nothing in memory, and counting the files shows what has been
 * made so far.
 */
#include "engine/audio/ClipDiskCache.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioClipLibrary.hpp"
#include "engine/audio/MixerDevice.hpp"
#include "engine/audio/MixerOutput.hpp"
#include "engine/audio/MusicPattern.hpp"
#include "engine/audio/SoundDefinition.hpp"
#include "engine/content/AssetFileContext.hpp"
#include "engine/content/JsonFile.hpp"
#include "engine/core/Log.hpp"
#include "support/TempAssetRoot.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBlip = R"({"wave": "square", "pitch": 660, "duration": 0.25})";
constexpr const char* kLoop = R"({"tempo": 120, "tracks": [{"notes": "C4 E4 G4 -"}]})";

// Clips made in a throw-away asset folder, cached in a throw-away cache folder.
class ClipDiskCacheTest : public ::testing::Test {
protected:
    ClipDiskCacheTest() {
        // The value is copied into a string at once, because the setenv in useCache may invalidate
        // the pointer getenv returned.
        if (const char* old = std::getenv("XDG_CACHE_HOME")) previous_ = old;
        useCache(root.dir() / "cache");
        AudioClipLibrary::clear();
    }
    ~ClipDiskCacheTest() override {
        AudioClipLibrary::clear();
        // A variable that was not set before is unset again rather than set to an empty text, so
        // later tests in the process see the same environment.
        if (previous_) setenv("XDG_CACHE_HOME", previous_->c_str(), 1);
        else unsetenv("XDG_CACHE_HOME");
    }
    void useCache(const fs::path& dir) { setenv("XDG_CACHE_HOME", dir.c_str(), 1); }
    // A load as at a new start: nothing in memory.
    std::vector<int16_t> samplesOf(const char* name) {
        AudioClipLibrary::clear();
        std::string error;
        auto clip = AudioClipLibrary::load(name, error);
        EXPECT_TRUE(clip) << error;
        // After a failed load the empty vector lets the test go on to its comparison instead of
        // dereferencing null.
        return clip ? clip->samples() : std::vector<int16_t>{};
    }
    // The file name is a fixed label: the Layers text is rendered under it too and must still
    // match, so samples may not depend on the name.
    static std::vector<int16_t> freshSound(const char* text) {
        AssetFileContext ctx("Sounds/Blip.json");
        return SoundDefinition::read(parseJsonText(text, "Sounds/Blip.json"), ctx).samples();
    }
    static std::vector<int16_t> freshMusic(const char* text) {
        AssetFileContext ctx("Music/Loop.json");
        return MusicPattern::read(parseJsonText(text, "Music/Loop.json"), ctx).samples();
    }
    std::vector<fs::path> files() const {
        std::vector<fs::path> out;
        // With an error code, a folder that does not exist yet gives an empty range instead of an
        // exception, so an unused cache counts as 0 files.
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(ClipDiskCache::folder(), ec)) out.push_back(e.path());
        return out;
    }

    testsupport::TempAssetRoot root;
    std::optional<std::string> previous_;
};

TEST_F(ClipDiskCacheTest, ClipsReadBackFromDiskAreTheFreshlyMadeOnes) {
    root.write("Sounds/Blip.json", kBlip);
    root.write("Music/Loop.json", kLoop);
    LogCapture log;
    EXPECT_EQ(samplesOf("Blip"), freshSound(kBlip));
    EXPECT_EQ(samplesOf("Music/Loop"), freshMusic(kLoop));
    // Both entries must exist here, otherwise the second pair of loads would have nothing to read
    // back.
    ASSERT_EQ(files().size(), 2u);
    // Read back from the files at the next start: the same bytes.
    EXPECT_EQ(samplesOf("Blip"), freshSound(kBlip));
    EXPECT_EQ(samplesOf("Music/Loop"), freshMusic(kLoop));
    EXPECT_EQ(files().size(), 2u);
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

// Nothing can hear a clip without a device: it knows its length, and its samples are made (and
// cached) only when asked for. With a device they are made as the clip loads.
TEST_F(ClipDiskCacheTest, SamplesAreMadeOnlyWhenADeviceMayPlayThem) {
    root.write("Sounds/Blip.json", kBlip);
    // The first segment ends last, and the second starts at a time that is no whole frame.
    root.write("Sounds/Layers.json", R"({"wave": "saw", "segments": [{"pitch": 220, "duration": 0.3},
        {"start": 0.0501, "pitch": 330, "duration": 0.1}]})");
    root.write("Music/Loop.json", kLoop);
    // A step lasts 60 / 137 / 3, about 0.146 s, unlike the even 0.25 s of kLoop, so the predicted
    // length is also tested with an uneven step.
    root.write("Music/Odd.json", R"({"tempo": 137, "stepsPerBeat": 3, "tracks": [{"notes": "C4 . E4"}]})");
    LogCapture log;
    size_t made = 0;
    for (const char* name : {"Blip", "Layers", "Music/Loop", "Music/Odd"}) {
        SCOPED_TRACE(name);
        AudioClipLibrary::clear();
        std::string error;
        auto clip = AudioClipLibrary::load(name, error);
        ASSERT_TRUE(clip) << error;
        // The length is asked for before samples(), since that call makes the clip and adds its
        // file.
        const size_t frames = clip->frames();
        EXPECT_GT(frames, 0u);
        EXPECT_EQ(files().size(), made) << "nothing made at load";
        EXPECT_EQ(clip->samples().size(), frames * AudioClip::kChannels) << "the length given before is the samples'";
        EXPECT_EQ(files().size(), ++made);
    }
    EXPECT_EQ(samplesOf("Layers"), freshSound(R"({"wave": "saw", "segments": [{"pitch": 220, "duration": 0.3},
        {"start": 0.0501, "pitch": 330, "duration": 0.1}]})"));

    std::string error;
    auto device = MixerDevice::open("dummy", error);
    ASSERT_TRUE(device) << error;
    // The output takes over the device and must stay alive during the load below, which is
    // expected to render at once because of it.
    MixerOutput output(std::move(device));
    AudioClipLibrary::clear();
    // files() returns a finished list, so removing entries does not disturb a running directory
    // iteration.
    for (const auto& file : files()) fs::remove(file);
    ASSERT_TRUE(AudioClipLibrary::load("Blip", error)) << error;
    EXPECT_EQ(files().size(), 1u) << "made at load";
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

TEST_F(ClipDiskCacheTest, AChangedDefinitionMakesANewEntry) {
    root.write("Sounds/Blip.json", kBlip);
    samplesOf("Blip");
    constexpr const char* kLower = R"({"wave": "square", "pitch": 440, "duration": 0.25})";
    root.write("Sounds/Blip.json", kLower);
    EXPECT_EQ(samplesOf("Blip"), freshSound(kLower));
    // The entry for pitch 660 stays beside the one for 440, so the content of the definition picks
    // the file, not its name alone.
    EXPECT_EQ(files().size(), 2u);
    // If both pitches gave equal samples, the comparison above would also pass with a stale entry.
    EXPECT_NE(freshSound(kLower), freshSound(kBlip));
}

TEST_F(ClipDiskCacheTest, ADamagedFileIsWarnedOnceAndMadeAgain) {
    root.write("Sounds/Blip.json", kBlip);
    samplesOf("Blip");
    ASSERT_EQ(files().size(), 1u);
    const fs::path file = files().front();
    const auto whole = fs::file_size(file);
    // Round 0 cuts the file in half. Round 1 overwrites its first 7 bytes in place: opening with
    // the in flag keeps the rest, so the size stays the same and only the content is wrong.
    for (const auto damage : {0, 1}) {
        if (damage == 0) fs::resize_file(file, whole / 2);  // truncated
        else std::ofstream(file, std::ios::binary | std::ios::in) << "garbled";  // another version's header
        LogCapture log;
        EXPECT_EQ(samplesOf("Blip"), freshSound(kBlip));
        // The full size shows that the file itself was replaced, not just bypassed for this load.
        EXPECT_EQ(fs::file_size(file), whole) << "made again";
        EXPECT_EQ(samplesOf("Blip"), freshSound(kBlip));
        EXPECT_EQ(log.count(LogLevel::Warning, "audio cache"), damage == 0 ? 1 : 0) << "one warning per file and run";
    }
}

TEST_F(ClipDiskCacheTest, AFolderThatCannotBeWrittenCostsOneWarning) {
    root.write("Sounds/Blip.json", kBlip);
    root.write("Music/Loop.json", kLoop);
    // A regular file in the folder's place makes writing fail for any user, whereas permission
    // bits would not stop root.
    useCache(root.write("not-a-folder", "a file where the cache folder would go"));
    LogCapture log;
    EXPECT_EQ(samplesOf("Blip"), freshSound(kBlip));
    EXPECT_EQ(samplesOf("Music/Loop"), freshMusic(kLoop));
    // Two clips fail to be stored, yet the count is 1, and both still play from their fresh
    // renders.
    EXPECT_EQ(log.count(LogLevel::Warning, "cannot write"), 1);
}

}  // namespace
}  // namespace engine
