/*
 * Checks how requests for sound become voices: which clip starts, how loud it is heard, and how
 * the switches in GlobalValue act on the music and effects channels. The fixture adds one
 * SoundManager and gives it clips made in memory; tests then call it directly or through its
 * static calls and read the audio system's record of plays or the state of the two sources. The
 * static calls go through SoundManager::Instance, so adding a second manager or destroying the
 * first changes what they reach. Frames last 1/60 s, which is how frame counts turn into playback
 * times.
 */
#include "game/audio/SoundManager.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.hpp"
#include "engine/content/ContentBuilder.hpp"
#include "engine/content/Resources.hpp"
#include "game/core/FreshProgressTest.hpp"
#include "game/core/GlobalValue.hpp"

namespace game {
namespace {

// `seconds` of a steady tone, made in memory.
engine::AudioClipRef tone(const char* name, float seconds = 0.2f) {
    // A frame holds one sample per channel, so the buffer needs frames times channels values;
    // sized by frames alone, a clip of several channels would be too short.
    const size_t frames = static_cast<size_t>(seconds * engine::AudioClip::kSampleRate);
    std::vector<int16_t> samples(frames * engine::AudioClip::kChannels, 8000);
    return engine::AudioClipRef(std::make_shared<const engine::AudioClip>(name, std::move(samples)));
}

class SoundManagerTest : public testsupport::FreshProgressTest {
protected:
    // Level lasts 10 seconds so that the tests reading its playback time, at about 1 s and 4 s,
    // stay well clear of its end.
    SoundManagerTest() {
        manager = object("Sound").AddComponent<SoundManager>();
        manager->musicsGame = tone("Level", 10);
        manager->musicFinishPanel = tone("Finish", 3);
        manager->soundClick = tone("Click");
    }
    // Starts in order, the latest at the back. A start at volume 0 is recorded too, so silence
    // shows as a volume and not as a missing entry.
    const std::vector<engine::AudioSystem::Play>& plays() { return engine::AudioSystem::of(engine).plays(); }
    // This and effects() go through the manager, so neither may be called once its object is
    // destroyed.
    engine::AudioSource& music() { return *manager->musicAudio; }
    engine::AudioSource& effects() { return *manager->soundFx; }
    SoundManager* manager;
};

TEST_F(SoundManagerTest, CreatesItsTwoChannelsAndPlaysNothingYet) {
    EXPECT_EQ(SoundManager::Instance.get(), manager);
    EXPECT_EQ(manager->sceneObject().GetComponents<engine::AudioSource>().size(), 2u);
    EXPECT_TRUE(music().loop);
    EXPECT_FLOAT_EQ(music().volume, 0.5f);
    EXPECT_FALSE(effects().loop);
    EXPECT_FLOAT_EQ(effects().volume, 1.0f);
    // Gives anything that would start by itself on the first frames the chance to show up in the
    // record.
    frames(2);
    EXPECT_TRUE(plays().empty());

    SoundManager* newer = object("Sound 2").AddComponent<SoundManager>();
    EXPECT_EQ(SoundManager::Instance.get(), newer) << "the newest wins";
}

// The volume heard is the requested volume times the effects channel's volume, and for another
// source its own volume as well: 0.5 x 0.5 x 1 = 0.25 in the speaker's row. Music ignores the
// requested 0.2 and is heard at its channel's 0.5.
TEST_F(SoundManagerTest, EffectiveVolumeTable) {
    engine::AudioSource& other = *object("Speaker").AddComponent<engine::AudioSource>();
    const auto coin = tone("Coin");
    struct Row {
        const char* what;
        float effectsVolume;
        std::function<void()> play;
        const char* clip;
        float heard;
    };
    const Row table[] = {
        {"PlaySound on the effects at 0.5", 1, [&] { manager->PlaySound(coin, &effects(), 0.5f); }, "Coin", 0.5f},
        {"PlaySound on silenced effects", 0, [&] { manager->PlaySound(coin, &effects(), 0.5f); }, "Coin", 0.0f},
        {"PlaySfx", 1, [&] { SoundManager::PlaySfx(coin); }, "Coin", 1.0f},
        {"PlaySfx with a volume", 1, [&] { SoundManager::PlaySfx(coin, 0.3f); }, "Coin", 0.3f},
        {"PlaySfx with the switch off", 0, [&] { SoundManager::PlaySfx(coin, 0.3f); }, "Coin", 0.0f},
        {"Click", 1, [] { SoundManager::Click(); }, "Click", 1.0f},
        // The factor is the effect channel's volume; the speaker's own volume applies as well.
        {"another source, effects at 0.5", 0.5f, [&] { manager->PlaySound(coin, &other, 0.5f); }, "Coin", 0.25f},
        {"PlayMusic with a volume keeps the channel's", 1, [&] { SoundManager::PlayMusic(tone("Boss", 5), 0.2f); }, "Boss", 0.5f},
        {"PlayGameMusic", 1, [] { SoundManager::PlayGameMusic(); }, "Level", 0.5f},
    };
    for (const Row& row : table) {
        // Set anew for every row, since the value stays on the channel and would leak from a
        // silenced row into the next.
        effects().volume = row.effectsVolume;
        const size_t before = plays().size();
        row.play();
        // Stops the test here if nothing started; back() would otherwise describe the play of an
        // earlier row.
        ASSERT_EQ(plays().size(), before + 1) << row.what;
        EXPECT_EQ(plays().back().clip, row.clip) << row.what;
        EXPECT_FLOAT_EQ(plays().back().volume, row.heard) << row.what;
    }
}

TEST_F(SoundManagerTest, MusicIsReplacedAndRestarted) {
    // The type of the second argument picks the overload: a bool sets looping, a float is a
    // volume.
    SoundManager::PlayMusic(tone("Menu", 4), true);
    frames(30);
    SoundManager::PlayMusic(manager->musicsGame, false);
    // Compares pointers, so the channel must hold the very clip of the manager and not an equal
    // copy.
    EXPECT_EQ(music().clip.get(), manager->musicsGame.get());
    EXPECT_FALSE(music().loop);
    EXPECT_EQ(engine::AudioSystem::of(engine).activeVoices(), 1u) << "the menu music stopped";
    // 60 frames are one second, counted from the replacement; the 30 frames of menu music must not
    // add to it. The tolerance is just over one frame.
    frames(60);
    EXPECT_NEAR(music().time(), 1.0f, 0.02f);
    SoundManager::ResetMusic();
    // No frame runs after the reset, so the time can be compared exactly.
    EXPECT_EQ(music().time(), 0.0f);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(plays().back().clip, "Level");
}

// Pausing mutes the source without stopping its clock: 60 frames before and 180 during the pause
// give 240 / 60 = 4 seconds.
TEST_F(SoundManagerTest, PausedMusicRunsOnSilently) {
    SoundManager::PlayGameMusic();
    frames(60);
    manager->PauseMusic(true);
    EXPECT_TRUE(music().mute);
    frames(180);
    manager->PauseMusic(false);
    EXPECT_FALSE(music().mute);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_NEAR(music().time(), 4.0f, 0.05f) << "heard again three seconds further in";
}

TEST_F(SoundManagerTest, SwitchesAndToggles) {
    // Differs from the channel's initial 0.5, so the step that turns music back on shows which of
    // the two values is restored.
    manager->musicsGameVolume = 0.8f;
    struct Step {
        const char* what;
        std::function<void()> act;
        bool isSound, isMusic;
        float soundVolume, musicVolume;
    };
    // The steps build on each other and must keep their order. Music volume goes 0.5, 0, still 0
    // under the finish panel, 0.8 when switched on, then 1 for the panel; the sound toggles leave
    // that 1 alone.
    const Step steps[] = {
        {"switches on: nothing changes", [] { SoundManager::ApplySwitches(); }, true, true, 1, 0.5f},
        {"music off", [] { SoundManager::TurnMusic(); }, true, false, 1, 0},
        {"the finish panel keeps music off", [] { SoundManager::PlayFinishPanelMusic(); }, true, false, 1, 0},
        {"music on comes back at musicsGameVolume", [] { SoundManager::TurnMusic(); }, true, true, 1, 0.8f},
        {"the finish panel at full volume", [] { SoundManager::PlayFinishPanelMusic(); }, true, true, 1, 1},
        {"sound off", [] { SoundManager::TurnSound(); }, false, true, 0, 1},
        {"sound on", [] { SoundManager::TurnSound(); }, true, true, 1, 1},
        {"a new scene with both off", [] {
             // Writes the flags directly instead of toggling, so it is ApplySwitches that has to
             // bring both channels to 0.
             GlobalValue::isSound = GlobalValue::isMusic = false;
             SoundManager::MusicVolume(0.5f);
             SoundManager::ApplySwitches();
         }, false, false, 0, 0},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(GlobalValue::isSound, step.isSound) << step.what;
        EXPECT_EQ(GlobalValue::isMusic, step.isMusic) << step.what;
        EXPECT_FLOAT_EQ(SoundManager::SoundVolume(), step.soundVolume) << step.what;
        EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), step.musicVolume) << step.what;
    }
    EXPECT_EQ(music().clip.get(), manager->musicFinishPanel.get());
    EXPECT_FALSE(music().loop);
}

// Covers an empty list with and without a volume, a null clip for effects and music, and a valid
// clip with a null source.
TEST_F(SoundManagerTest, EmptyInputsPlayNothing) {
    SoundManager::PlaySfx(std::vector<engine::AudioClipRef>{});
    SoundManager::PlaySfx(std::vector<engine::AudioClipRef>{}, 0.5f);
    SoundManager::PlaySfx(engine::AudioClipRef{});
    SoundManager::PlayMusic(engine::AudioClipRef{}, true);
    manager->PlaySound(tone("Coin"), nullptr);
    frames(1);
    EXPECT_TRUE(plays().empty());
}

TEST_F(SoundManagerTest, ARandomPickCoversTheList) {
    const std::vector<engine::AudioClipRef> hits = {tone("Hit1"), tone("Hit2"), tone("Hit3")};
    // No frame runs between the picks; the record counts starts, so it doesn't matter that the
    // clips overlap.
    for (int i = 0; i < 300; ++i) SoundManager::PlaySfx(hits, 0.5f);
    std::map<std::string, int> counts;
    for (const auto& play : plays()) ++counts[std::string(play.clip)];
    ASSERT_EQ(counts.size(), 3u);
    // An even pick gives about 100 of 300 per clip with a standard deviation near 8, so a bound of
    // 60 leaves room for chance yet catches a neglected clip.
    for (const auto& [clip, count] : counts) EXPECT_GT(count, 60) << clip;
}

TEST_F(SoundManagerTest, StaticCallsWithoutAnInstanceDoNothing) {
    engine.Destroy(&manager->sceneObject());
    // Instance reads as empty after this frame; the fixture's manager pointer is dangling from
    // here on.
    frames(1);
    ASSERT_FALSE(SoundManager::Instance);
    const auto clip = tone("Coin");
    SoundManager::PlaySfx(clip);
    SoundManager::PlaySfx(clip, 1);
    SoundManager::PlaySfx(std::vector{clip});
    SoundManager::PlayMusic(clip, true);
    SoundManager::PlayMusic(clip, 0.5f);
    SoundManager::PlayGameMusic();
    SoundManager::ResetMusic();
    SoundManager::Click();
    SoundManager::PlayFinishPanelMusic();
    SoundManager::MusicVolume(1);
    EXPECT_TRUE(plays().empty());
    // The toggle still flips the flag in GlobalValue, so the volume getters answer from the
    // switches: 0 for sound, 0.5 for music. The MusicVolume(1) above left no trace.
    SoundManager::TurnSound();
    EXPECT_FLOAT_EQ(SoundManager::SoundVolume(), 0) << "reads what the switch gives";
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0.5f);
}

// Builds a second manager from JSON, with clips given by name, and checks that each name yields a
// clip of plausible length.
TEST_F(SoundManagerTest, ShippedClipsLoadFromContent) {
    engine::ContentBuilder builder(engine, engine::Resources::of(engine), "Sound.json", engine.activeScene());
    builder.buildScene(nlohmann::json::parse(R"({"objects": [{"name": "Sound", "components": [{"type": "SoundManager",
        "beginSoundInMainMenu": "Intro", "soundPurchased": "Purchased", "soundUpgrade": "Upgrade",
        "soundNotEnoughCoin": "NotEnoughCoin", "soundClick": "MenuClick", "soundGamefinish": "GameFinish",
        "soundGameover": "GameOver", "soundCheckpoint": "Checkpoint", "soundTimeLess": "TimeLess",
        "soundTimeUp": "TimeUp", "musicsGameVolume": 0.7}]}]})"));
    const SoundManager* shipped = SoundManager::Instance.get();
    // Makes sure the table reads the manager just built, not the fixture's, whose soundClick is a
    // made-up tone.
    ASSERT_NE(shipped, manager);
    struct Row {
        const char* field;
        // Refers to the manager's own field, so the rows are valid only while that manager lives.
        const SoundManager::Clip& clip;
        float minSeconds, maxSeconds;
    };
    const Row table[] = {
        {"beginSoundInMainMenu", shipped->beginSoundInMainMenu, 0.5f, 1.5f},
        {"soundPurchased", shipped->soundPurchased, 0.1f, 0.6f},
        {"soundUpgrade", shipped->soundUpgrade, 0.2f, 0.8f},
        {"soundNotEnoughCoin", shipped->soundNotEnoughCoin, 0.1f, 0.6f},
        {"soundClick", shipped->soundClick, 0.01f, 0.1f},
        {"soundGamefinish", shipped->soundGamefinish, 0.5f, 1.5f},
        {"soundGameover", shipped->soundGameover, 0.5f, 1.5f},
        {"soundCheckpoint", shipped->soundCheckpoint, 0.2f, 0.8f},
        {"soundTimeLess", shipped->soundTimeLess, 0.05f, 0.4f},
        {"soundTimeUp", shipped->soundTimeUp, 0.2f, 1.0f},
    };
    for (const Row& row : table) {
        // Must end the test on a missing clip, because the next lines dereference it.
        ASSERT_TRUE(row.clip) << row.field;
        EXPECT_GE(row.clip->length(), row.minSeconds) << row.field;
        EXPECT_LE(row.clip->length(), row.maxSeconds) << row.field;
    }
    EXPECT_FLOAT_EQ(shipped->musicsGameVolume, 0.7f);
}

}  // namespace
}  // namespace game
