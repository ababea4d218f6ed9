/*
 * Checks when looping sounds and music areas are heard. The two Audible rules are tried as tables,
 * without any sound playing; after that the loops run as components that check on a repeating
 * timer, so a test moves something, runs frames and then reads the source's volume. A loop out of
 * range goes on playing at volume 0. To be heard through their own checks the loops need a player,
 * which addPlayer makes together with a GameManager. The sound switch, turned through
 * SoundManager, silences loops that would otherwise be heard.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "game/audio/ChangeGameMusic.hpp"
#include "game/audio/PlaySoundWhenObjMovingHelper.hpp"
#include "game/audio/PlaySoundWhenPlayerInRange.hpp"
#include "game/audio/Sound3DObject.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/core/FreshProgressTest.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/Controller2D.hpp"
#include "game/player/Player.hpp"

namespace game {
namespace {

using engine::Vec3;

engine::AudioClipRef tone(const char* name, float seconds = 1) {
    const size_t frames = static_cast<size_t>(seconds * engine::AudioClip::kSampleRate);
    std::vector<int16_t> samples(frames * engine::AudioClip::kChannels, 8000);
    return engine::AudioClipRef(std::make_shared<const engine::AudioClip>(name, std::move(samples)));
}

// Lets a test decide what the loop hears, as a check would with a player in range.
class RangeProbe : public PlaySoundWhenPlayerInRange {
public:
    using ProximityLoop::hear;
};

}  // namespace
}  // namespace game

DUSK_COMPONENT(game::RangeProbe);

namespace game {
namespace {

class AudioHelpersTest : public testsupport::FreshProgressTest {
protected:
    AudioHelpersTest() { manager = object("Sound").AddComponent<SoundManager>(); }
    // A level's character, held still, and the GameManager that knows it.
    engine::SceneObject& addPlayer(Vec3 position) {
        engine::LogCapture quiet;  // the level has no menus or camera here
        engine::SceneObject& hero = object("Hero");
        hero.transform().setPosition(position);
        hero.AddComponent<engine::BoxCollider>();
        hero.AddComponent<Controller2D>();
        hero.AddComponent<Player>()->setEnabled(false);
        object("GameManager").AddComponent<GameManager>();
        frames(1);
        return hero;
    }
    SoundManager* manager;
};

// The object must have moved since lastPos and the player must be nearer than 6. At exactly 6, as
// from 0 to 6 at the same height, it is silent. The distance leaves depth out, so the player 40
// deep in the fifth row is 1 away, yet a move in depth alone still counts as a move.
TEST_F(AudioHelpersTest, ObjectMovingNearThePlayerTable) {
    const std::optional<Vec3> none;
    struct Row {
        const char* what;
        Vec3 lastPos, position;
        std::optional<Vec3> player;
        bool audible;
    };
    const Row table[] = {
        {"moving, player near", {0, 0}, {1, 0}, Vec3{3, 0}, true},
        {"standing still, player near", {1, 0}, {1, 0}, Vec3{3, 0}, false},
        {"moving, player at the edge", {0, 0}, {0, 0.5f}, Vec3{6, 0.5f}, false},
        {"moving, player far", {0, 0}, {1, 0}, Vec3{10, 0}, false},
        {"depth does not count", {0, 0}, {1, 0}, Vec3{2, 0, 40}, true},
        {"a move in depth counts as moving", {0, 0, 0}, {0, 0, 1}, Vec3{0, 0}, true},
        {"no player", {0, 0}, {1, 0}, none, false},
    };
    for (const Row& row : table)
        EXPECT_EQ(PlaySoundWhenObjMovingHelper::Audible(row.lastPos, row.position, row.player, 6), row.audible) << row.what;
}

TEST_F(AudioHelpersTest, PlayerInRangeTable) {
    struct Row {
        const char* what;
        Vec3 position;
        std::optional<Vec3> player;
        bool audible;
    };
    const Row table[] = {
        {"near", {0, 0}, Vec3{5.9f, 0}, true},
        {"at the edge", {0, 0}, Vec3{0, 6}, false},
        {"depth counts", {0, 0}, Vec3{2, 0, 6}, false},
        {"no player", {0, 0}, std::nullopt, false},
    };
    for (const Row& row : table) EXPECT_EQ(PlaySoundWhenPlayerInRange::Audible(row.position, row.player, 6), row.audible) << row.what;
}

TEST_F(AudioHelpersTest, LoopsStartSilentOnTheirOwnSource) {
    auto* moving = object("Saw").AddComponent<PlaySoundWhenObjMovingHelper>();
    moving->movingSound = tone("Saw");
    auto* range = object("Waterfall").AddComponent<PlaySoundWhenPlayerInRange>();
    range->movingSound = tone("Water");
    // Set before the first frame, so that lastPos starts from here and not from the origin.
    moving->transform().setPosition({2, 3, 0});
    frames(1);
    struct Row {
        ProximityLoop* loop;
        const char* check;
    };
    for (Row row : {Row{moving, "CheckingMoving"}, Row{range, "CheckingPlayer"}}) {
        engine::AudioSource* source = row.loop->soundScr.get();
        ASSERT_NE(source, nullptr) << row.check;
        EXPECT_EQ(&source->sceneObject(), &row.loop->sceneObject());
        EXPECT_EQ(source->clip.get(), row.loop->movingSound.get());
        EXPECT_TRUE(source->loop);
        EXPECT_TRUE(source->isPlaying());
        // The source already plays, at volume 0, so being heard later is a change of volume and
        // not a new start.
        EXPECT_FLOAT_EQ(source->volume, 0);
        EXPECT_TRUE(row.loop->IsInvoking(row.check));
    }
    EXPECT_EQ(moving->lastPos, (Vec3{2, 3, 0}));
    moving->transform().setPosition({4, 3, 0});
    frames(12);
    EXPECT_EQ(moving->lastPos, (Vec3{4, 3, 0})) << "the checks keep running";
    EXPECT_FLOAT_EQ(moving->soundScr->volume, 0) << "no level, no player to hear it";
}

TEST_F(AudioHelpersTest, LoopsAreHeardNearThePlayer) {
    engine::SceneObject& hero = addPlayer({0, 0, 0});
    auto* saw = object("Saw").AddComponent<PlaySoundWhenObjMovingHelper>();
    saw->movingSound = tone("Saw");
    saw->transform().setPosition({3, 0, 0});
    auto* waterfall = object("Waterfall").AddComponent<PlaySoundWhenPlayerInRange>();
    waterfall->movingSound = tone("Water");
    waterfall->transform().setPosition({10, 0, 0});
    frames(7);
    ASSERT_TRUE(saw->soundScr && waterfall->soundScr);

    struct Step {
        const char* what;
        Vec3 saw, hero;
        float sawVolume, waterfallVolume;
    };
    // Each step starts from the one before, since moving is judged by the last position. In the
    // third the saw goes from 4 to 7 and so moves, but is 7 from the hero. In the fourth it is 1.5
    // away and the waterfall 4, so both are heard at 0.6.
    const Step steps[] = {
        {"saw still, waterfall far", {3, 0, 0}, {0, 0, 0}, 0, 0},
        {"saw moving near the player", {4, 0, 0}, {0, 0, 0}, 0.6f, 0},
        {"saw moving out of range", {7, 0, 0}, {0, 0, 0}, 0, 0},
        {"player walks up to both", {7.5f, 0, 0}, {6, 0, 0}, 0.6f, 0.6f},
        {"saw stops", {7.5f, 0, 0}, {6, 0, 0}, 0, 0.6f},
    };
    for (const Step& step : steps) {
        saw->transform().setPosition(step.saw);
        hero.transform().setPosition(step.hero);
        frames(7);  // past the next 0.1 s check
        EXPECT_FLOAT_EQ(saw->soundScr->volume, step.sawVolume) << step.what;
        EXPECT_FLOAT_EQ(waterfall->soundScr->volume, step.waterfallVolume) << step.what;
    }
}

TEST_F(AudioHelpersTest, LoopsOnTheirOwnSourcesFollowTheSoundSwitch) {
    auto* probe = object("Machine").AddComponent<RangeProbe>();
    probe->movingSound = tone("Hum");
    // This volume and the torch's 0.8 differ, so the test sees each source return to its own after
    // the switch goes off and on.
    probe->volume = 0.4f;
    engine::SceneObject& speaker = object("Torch");
    auto* source = speaker.AddComponent<engine::AudioSource>();
    source->loop = true;
    source->volume = 0.8f;
    auto* loop3D = speaker.AddComponent<Sound3DObject>();
    loop3D->loop3DSound = tone("Fire");
    frames(1);
    EXPECT_EQ(loop3D->ascr.get(), source);
    EXPECT_EQ(source->clip.get(), loop3D->loop3DSound.get());
    EXPECT_TRUE(source->isPlaying());

    struct Step {
        bool soundOn;
        float probeVolume, torchVolume;
    };
    for (Step step : {Step{true, 0.4f, 0.8f}, Step{false, 0, 0}, Step{true, 0.4f, 0.8f}}) {
        // TurnSound flips the switch, so it is called just when the state is not yet the wanted
        // one.
        if (GlobalValue::isSound != step.soundOn) SoundManager::TurnSound();
        frames(1);
        // The probe is told it is in range in each step, so the 0 in the second comes from the
        // switch alone. This comes after the frame because a timed check would find no player and
        // silence the loop.
        probe->hear(true);
        EXPECT_FLOAT_EQ(probe->soundScr->volume, step.probeVolume) << "sound on: " << step.soundOn;
        EXPECT_FLOAT_EQ(source->volume, step.torchVolume) << "sound on: " << step.soundOn;
    }
    probe->hear(false);
    EXPECT_FLOAT_EQ(probe->soundScr->volume, 0);
}

// Without an AudioSource on its object the component logs one error and turns itself off, so it
// does not go on to use a missing source.
TEST_F(AudioHelpersTest, Sound3DObjectWithoutASourceStops) {
    engine::LogCapture log;
    auto* loop3D = object("Lonely").AddComponent<Sound3DObject>();
    frames(1);
    EXPECT_EQ(log.count(engine::LogLevel::Error, "needs an AudioSource"), 1);
    EXPECT_FALSE(loop3D->enabled());
}

TEST_F(AudioHelpersTest, MusicAreaSwitchesOnceForThePlayerOnly) {
    engine::SceneObject& hero = addPlayer({0, 0, 0});
    auto* area = object("Cave").AddComponent<ChangeGameMusic>();
    area->gameMusic = tone("Cave", 4);
    const auto& plays = engine::AudioSystem::of(engine).plays();

    engine::SceneObject& enemy = object("Enemy");
    // Called directly, without physics. The enemy must leave isWorked false, or the player's later
    // entry would be ignored.
    area->OnTriggerEnter2D(*enemy.AddComponent<engine::BoxCollider>());
    EXPECT_TRUE(plays.empty()) << "an enemy changes nothing";
    EXPECT_FALSE(area->isWorked);

    engine::Collider& heroBox = *hero.GetComponent<engine::BoxCollider>();
    area->OnTriggerEnter2D(heroBox);
    // The second entry finds isWorked set and is ignored, so the music does not start again.
    area->OnTriggerEnter2D(heroBox);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "Cave");
    EXPECT_TRUE(plays[0].loop);
    EXPECT_TRUE(area->isWorked);
}

}  // namespace
}  // namespace game
