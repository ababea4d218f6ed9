/*
 * Runs audio sources without a sound device and checks the record of plays, the playing position
 * and the number of live voices. Plays are written down with clip name, volume, frame and time,
 * and positions move with engine frames of 1/60 s, so lengths translate directly into frame
 * counts. The clips are made in memory, which keeps these tests free of asset files.
 */
#include "engine/audio/AudioSource.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioSystem.hpp"
#include "support/EngineTest.hpp"

namespace engine {
namespace {

// A clip of `seconds` of a steady tone, made in memory.
AudioClipRef tone(const char* name, float seconds) {
    // The cast drops any fraction of a sample frame. A frame holds one sample per channel, hence
    // the multiplication below.
    const size_t frames = static_cast<size_t>(seconds * AudioClip::kSampleRate);
    std::vector<int16_t> samples(frames * AudioClip::kChannels, 8000);
    return AudioClipRef(std::make_shared<const AudioClip>(name, std::move(samples)));
}

class AudioSourceTest : public testsupport::EngineTest {
protected:
    // Gives a source on an object of its own; the object owns it and the reference is borrowed.
    // Fields are set after the component is added, so a test that needs them in place before
    // enabling builds its source by hand.
    AudioSource& source(AudioClipRef clip, float volume = 1) {
        auto* s = object("speaker").AddComponent<AudioSource>();
        s->clip = std::move(clip);
        s->volume = volume;
        return *s;
    }
    // Returns the live record by reference, so plays made later show up in it.
    const std::vector<AudioSystem::Play>& plays() { return AudioSystem::of(engine).plays(); }
};

TEST_F(AudioSourceTest, HeadlessAudioRecordsEveryPlayWithItsVolume) {
    AudioSource& s = source(tone("Music/Theme", 2), 0.5f);
    // Moves the clock off zero, so that frame 3 and time 0.05 cannot be mistaken for defaults.
    frames(3);
    s.Play();
    s.PlayOneShot(tone("Coin", 0.2f), 0.5f);
    s.PlayOneShot(tone("Jump", 0.2f));
    // A muted play is still recorded, with volume 0. The others are source volume times one-shot
    // scale: 0.5 * 0.5 = 0.25 for Coin and 0.5 * 1 for Jump.
    s.mute = true;
    s.PlayOneShot(tone("Hurt", 0.2f));

    ASSERT_EQ(plays().size(), 4u);
    const struct {
        const char* clip;
        float volume;
    } expected[] = {{"Music/Theme", 0.5f}, {"Coin", 0.25f}, {"Jump", 0.5f}, {"Hurt", 0.0f}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(plays()[i].clip, expected[i].clip);
        EXPECT_FLOAT_EQ(plays()[i].volume, expected[i].volume) << expected[i].clip;
        EXPECT_EQ(plays()[i].frame, 3);
        EXPECT_FLOAT_EQ(plays()[i].time, 3.0f / 60.0f);
    }
    EXPECT_TRUE(AudioSystem::of(engine).headless());
}

// A long headless run keeps the latest plays in a record of bounded size, and a record that
// outlives the clip's last user still names it.
TEST_F(AudioSourceTest, TheRecordOfPlaysStaysBoundedAndNamesEachClip) {
    const size_t limit = AudioSystem::kRecordedPlays;
    AudioSystem& audio = AudioSystem::of(engine);
    // The clip reference is a temporary, so the test itself keeps no clip alive and the names must
    // still be readable from the record.
    for (size_t i = 0; i < limit; ++i) audio.play(tone("Step", 0.01f).shared(), 1, false);
    ASSERT_EQ(plays().size(), limit);
    audio.play(tone("Last", 0.01f).shared(), 1, false);
    // One play beyond the limit drops the older half and then adds the new one. With a limit of
    // 1000 that would leave 501 entries.
    EXPECT_EQ(plays().size(), limit / 2 + 1);
    EXPECT_EQ(plays().back().clip, "Last");
    EXPECT_EQ(plays().front().clip, "Step");
}

TEST_F(AudioSourceTest, AMutedSourceIsSilentButKeepsItsPlace) {
    AudioSource& s = source(tone("Theme", 1));
    s.mute = true;
    s.Play();
    s.PlayOneShot(tone("Coin", 0.2f), 1);
    EXPECT_EQ(plays().at(0).volume, 0.0f);
    EXPECT_EQ(plays().at(1).volume, 0.0f);
    // 30 frames are 0.5 s: the position advances while muted, and the frame after unmuting goes on
    // from there instead of starting over.
    frames(30);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.5f, 1e-3);
    s.mute = false;
    frames(1);
    EXPECT_NEAR(s.time(), 0.5f + 1.0f / 60, 1e-3);
}

TEST_F(AudioSourceTest, PlaysUntilTheClipEndsOrLoops) {
    AudioSource& once = source(tone("Once", 0.5f));
    AudioSource& looped = source(tone("Loop", 0.5f));
    looped.loop = true;
    once.Play();
    looped.Play();
    EXPECT_FLOAT_EQ(once.clipLength(), 0.5f);
    EXPECT_TRUE(once.isPlaying());
    // 29 frames are about 0.483 s, just short of the clip's 0.5 s; one more frame ends it and sets
    // the position back to 0.
    frames(29);
    EXPECT_TRUE(once.isPlaying());
    frames(1);  // 30 frames of 1/60 s
    EXPECT_FALSE(once.isPlaying());
    EXPECT_EQ(once.time(), 0.0f);

    // The loop has now run 90 frames, or 1.5 s. Fifteen more make 1.75 s, which is 0.25 s into the
    // fourth pass.
    frames(60);
    EXPECT_TRUE(looped.isPlaying());
    EXPECT_NEAR(looped.time(), 0.0f, 1e-3);  // 1.5 s: three whole passes
    frames(15);
    EXPECT_NEAR(looped.time(), 0.25f, 1e-3);
    EXPECT_TRUE(plays().back().loop);
    EXPECT_EQ(plays().size(), 2u);  // a loop is one play, not one per pass
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndStopEndsEverything) {
    AudioSource& s = source(tone("Theme", 1));
    s.Play();
    s.PlayOneShot(tone("Coin", 1));
    frames(6);
    s.Pause();
    EXPECT_FALSE(s.isPlaying());
    // The position stays at 0.1 s over these 30 frames, and the six after UnPause bring it to 0.2
    // s.
    frames(30);
    EXPECT_NEAR(s.time(), 0.1f, 1e-3);
    s.UnPause();
    frames(6);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.2f, 1e-3);
    // The clip and the one-shot are separate voices, and Stop must end both.
    EXPECT_EQ(AudioSystem::of(engine).activeVoices(), 2u);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(AudioSystem::of(engine).activeVoices(), 0u);
}

TEST_F(AudioSourceTest, PlayOnAwakeFollowsEnableAndDisableStops) {
    SceneObject& o = object("jukebox");
    // Inactive while the component is added, so clip and playOnAwake are set before the first
    // enable, which is what starts the sound.
    o.SetActive(false);
    auto* s = o.AddComponent<AudioSource>();
    s->clip = tone("Music/Theme", 10);
    s->playOnAwake = true;
    EXPECT_TRUE(plays().empty());
    o.SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    s->setEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();  // a disabled source stays silent
    EXPECT_FALSE(s->isPlaying());
    s->setEnabled(true);
    EXPECT_TRUE(s->isPlaying());
    // One play from activating the object and one from enabling the source again; the call made
    // while disabled adds none.
    EXPECT_EQ(plays().size(), 2u);

    // A clone does not carry the original's voices; its own enable plays it.
    SceneObject& copy = engine.Instantiate(o);
    EXPECT_EQ(plays().size(), 3u);
    // Ends the original's voice at once, without a frame in between, and leaves the clone's as the
    // one still active.
    engine.Destroy(&o);
    EXPECT_TRUE(copy.GetComponent<AudioSource>()->isPlaying());
    EXPECT_EQ(AudioSystem::of(engine).activeVoices(), 1u);
}

TEST_F(AudioSourceTest, ASourceWithoutAClipIsQuiet) {
    // An empty clip reference makes Play and PlayOneShot do nothing: no voice, no length and no
    // entry in the record.
    AudioSource& s = source({});
    s.Play();
    s.PlayOneShot({});
    frames(2);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.clipLength(), 0.0f);
    EXPECT_TRUE(plays().empty());
}

}  // namespace
}  // namespace engine
