// Damage, death, respawn, god mode, boosts, the teleport and the finish pose of the character, and
// the trigger areas it reacts to.
#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/BoxCollider.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/common/SpawnSystemHelper.hpp"
#include "game/player/DamageProbe.hpp"
#include "game/player/PlayerWorld.hpp"

namespace playertest {
namespace {

using engine::Color;
using game::GameState;
using game::Player;

// Checks how the character loses and regains health and control, by calling its operations
// directly or by walking it into trigger areas. playing() builds the ground, the character and its
// sprite before start(); enemies, areas and the effect pool are added by the tests that need them.
// Results are read from the character, from the GameManager singleton, from the sprite's colour
// and from the hits a DamageProbe recorded. Blinks, fades and timers run as routines over frames,
// so their lengths are measured by stepping and compared with a range of frames.
class HealthTest : public PlayerWorld {
protected:
    // The sprite is a child object and is assigned before start(); the blink and fade tests read
    // its colour.
    Player& playing() {
        solid("Ground", {-20, -1}, {40, 1});
        Player& p = spawn({0, 0});
        SceneObject& sprite = engine.createObject("Sprite", &p.sceneObject());
        p.imageCharacterSprite = sprite.AddComponent<engine::SpriteRenderer>();
        start();
        return p;
    }
    // A trigger area of `tag` centred at `centre`.
    SceneObject& area(const char* tag, Vec2 centre, Vec2 size) {
        // The tag doubles as the object's name.
        SceneObject& o = placed(tag, centre, "Default", tag);
        auto* box = o.AddComponent<engine::BoxCollider>();
        box->setSize(size);
        box->isTrigger = true;
        return o;
    }
    // Something at `at` on `layer` that can be hurt back.
    SceneObject& enemy(Vec2 at, const char* layer = "Enemies") {
        // It has no collider, so it cannot touch the character: hits come only from the tests' own
        // TakeDamage calls.
        SceneObject& o = placed("Enemy", at, layer);
        o.AddComponent<DamageProbe>();
        return o;
    }
    // A pool holding one clone of an effect template, for the character's hurt effect.
    SceneObject& pooledEffect() {
        // The template lives in the template scene and the pool preloads a single clone, so
        // successive effects move that same clone, which effectAt relies on.
        SceneObject& fx = engine.createObject("Hurt", nullptr, &engine.templateScene());
        auto* pool = engine.createObject("Pool").AddComponent<game::SpawnSystemHelper>();
        pool->objectsToPreload = {&fx};
        pool->objectsToPreloadTimes = {1};
        return fx;
    }
    // Where the pool's one clone of `fx` was last placed.
    static Vec3 effectAt(const SceneObject& fx) {
        auto& clones = game::SpawnSystemHelper::instance->instantiatedObjects[game::SpawnSystemHelper::instanceIdOf(fx)];
        // With no clone there is a position no test expects, so the comparison fails instead of
        // the access.
        return clones.empty() || !clones[0] ? Vec3(-99, -99, -99) : clones[0]->transform().position();
    }
    // The condition is checked before each frame, so the result is 0 if it is false already. A
    // condition that stays true ends at the limit and fails the caller's range check.
    int framesWhile(const std::function<bool()>& condition, int limit = 1000) {
        int n = 0;
        while (condition() && n < limit) {
            frames(1);
            ++n;
        }
        return n;
    }
};

TEST_F(HealthTest, KillStopsControlRoutinesAndHops) {
    Player& p = playing();
    // Give Kill something to undo: a forced stand, a playing sound and a boosted speed. No frame
    // runs before the checks, so all of it is reset inside the call.
    p.ForceStanding(5);
    p.godSoundFx->volume = 1;
    p.mulSpeedc = 2;

    p.Kill();

    EXPECT_TRUE(p.isDead);
    EXPECT_FALSE(p.isPlaying);
    EXPECT_FALSE(p.forceStannding);
    EXPECT_EQ(p.Health, 0);
    EXPECT_EQ(p.velocity, Vec3(0, 7, 0));
    EXPECT_EQ(p.input, Vec2(0, 0));
    EXPECT_EQ(p.godSoundFx->volume, 0);
    EXPECT_EQ(p.mulSpeedc, 1);
    frames(2);
    EXPECT_EQ(animState(p), "Dead");
    // The dead character still falls and lands, but no longer steers.
    p.MoveRight();
    // A hop at 7 against the gravity of 37.5 lasts 2 * 7 / 37.5 = 0.37 s, so one second is ample
    // for landing.
    frames(60);
    EXPECT_TRUE(p.isGrounded());
    EXPECT_EQ(p.input, Vec2(0, 0));
}

// isPlaying guards Kill as a whole. Kill clears that flag itself, so a second call falls under the
// same rule.
TEST_F(HealthTest, KillWhileNotPlayingChangesNothing) {
    Player& p = playing();
    p.isPlaying = false;
    p.velocity = {1, 2, 0};

    p.Kill();

    EXPECT_FALSE(p.isDead);
    EXPECT_EQ(p.Health, 3);
    EXPECT_EQ(p.velocity, Vec3(1, 2, 0));
}

TEST_F(HealthTest, RespawnPutsTheCharacterBackAliveAndBlinking) {
    Player& p = playing();
    SceneObject& fx = engine.createObject("Sparkle", nullptr, &engine.templateScene());
    // The collider only makes the spawned copy countable by type.
    fx.AddComponent<engine::BoxCollider>();
    p.respawnFX = &fx;
    p.Kill();
    // Disturb both after the death, to tell what the respawn restores (HandlePhysic) from what it
    // leaves alone (velocity).
    p.controller->HandlePhysic = false;
    p.velocity = {0, -4, 0};
    // Counted with the template already made, so the difference is the one copy.
    size_t boxes = engine.FindObjectsOfType<engine::BoxCollider>().size();

    p.RespawnAt({5, 2});

    EXPECT_EQ(p.transform().position(), Vec3(5, 2, 0));
    EXPECT_FALSE(p.isDead);
    EXPECT_TRUE(p.isPlaying);
    EXPECT_EQ(p.Health, p.maxHealth);
    EXPECT_TRUE(p.controller->HandlePhysic);
    EXPECT_EQ(p.velocity, Vec3(0, -4, 0));  // kept
    EXPECT_EQ(engine.FindObjectsOfType<engine::BoxCollider>().size(), boxes + 1);
    EXPECT_TRUE(p.isBlinking);
    EXPECT_EQ(p.imageCharacterSprite->color, p.godBlinkColor);

    // Seven cycles of a dark and a white 0.1 s wait (a wait ends on the first frame at or after
    // its time: 6 or 7 frames at 60 per second), then the tint is white again.
    frames(7);
    EXPECT_EQ(p.imageCharacterSprite->color, Color::white());
    int blinkFrames = 7;
    while (p.isBlinking && blinkFrames < 200) {
        frames(1);
        ++blinkFrames;
    }
    // Seven cycles of two waits are 14 waits of 6 or 7 frames: 84 to 98, including the 7 frames
    // already stepped.
    EXPECT_GE(blinkFrames, 14 * 6);
    EXPECT_LE(blinkFrames, 14 * 7);
    EXPECT_EQ(p.imageCharacterSprite->color, Color::white());
    EXPECT_EQ(animState(p), "Idle");  // the animation was reset
}

TEST_F(HealthTest, GameFinishTakesControlAndPlaysTheFinish) {
    Player& p = playing();
    p.MoveRight();

    p.GameFinish();

    EXPECT_FALSE(p.isPlaying);
    EXPECT_EQ(p.input, Vec2(0, 0));
    frames(2);
    EXPECT_EQ(animState(p), "Finish");
    p.Jump();
    // A jump would have set an upward speed at once.
    EXPECT_LE(p.velocity.y, 0);
}

TEST_F(HealthTest, TheGameOverBroadcastKillsTheCharacter) {
    Player& p = playing();
    // The broadcast reaches the character within the call; no frame is needed.
    game::GameManager::Instance->GameOver(false);
    EXPECT_EQ(game::GameManager::Instance->State(), GameState::Dead);
    EXPECT_TRUE(p.isDead);
}

TEST_F(HealthTest, ADeadZoneEndsTheRun) {
    Player& p = playing();
    area("DeadZone", {3, 0.5f}, {1, 1});
    p.MoveRight();
    // The zone covers x from 2.5 to 3.5. Two seconds of walking are allowed, and the loop stops at
    // the death.
    for (int i = 0; i < 120 && !p.isDead; ++i) frames(1);
    EXPECT_TRUE(p.isDead);
    EXPECT_EQ(game::GameManager::Instance->State(), GameState::Dead);
}

TEST_F(HealthTest, ACheckpointBecomesTheGroundPointBelowIt) {
    Player& p = playing();
    area("Checkpoint", {3, 3.5f}, {1, 8});  // the marker 3.5 above the ground, reaching down to it
    p.MoveRight();
    frames(90);
    // x comes from the area, y from the ground's top at 0 and not from the marker's 3.5.
    EXPECT_EQ(game::GameManager::Instance->currentCheckpoint, Vec2(3, 0));
}

TEST_F(HealthTest, TriggerAreasAreIgnoredWhileNotPlaying) {
    Player& p = playing();
    p.GameFinish();
    // Placed right over the character, so it overlaps during all ten frames.
    area("DeadZone", {0, 0.5f}, {2, 2});
    frames(10);
    EXPECT_FALSE(p.isDead);
}

// ---- damage ----------------------------------------------------------------------------------

TEST_F(HealthTest, ASurvivedHitBlinksAndIgnoresHitsMeanwhileWithoutAPush) {
    Player& p = playing();
    SceneObject& foe = enemy({2, 0.5f});
    p.velocity = {0.5f, 0, 0};

    p.TakeDamage(1, {5, 5}, &foe, {});

    EXPECT_EQ(p.Health, 2);
    EXPECT_TRUE(p.isBlinking);
    EXPECT_EQ(p.velocity, Vec3(0.5f, 0, 0));  // no push: the blink started first
    frames(1);
    EXPECT_EQ(animState(p), "Hurt");
    p.TakeDamage(1, {}, &foe, {});
    EXPECT_EQ(p.Health, 2);
    // Two cycles of 0.1 s dark and 0.1 s white: 0.4 s.
    int blink = 1 + framesWhile([&] { return p.isBlinking; });
    EXPECT_GE(blink, 24);
    EXPECT_LE(blink, 28);
    p.TakeDamage(1, {}, &foe, {});
    EXPECT_EQ(p.Health, 1);
}

TEST_F(HealthTest, AFatalHitStartsTheGameOverAndPushesAwayFromTheInstigator) {
    Player& p = playing();
    p.Health = 1;
    SceneObject& foe = enemy({2, 0.5f});
    p.TakeDamage(1, {}, &foe, {});
    EXPECT_EQ(game::GameManager::Instance->State(), GameState::Dead);
    EXPECT_TRUE(p.isDead);
    // The instigator stands at x = 2, so the push goes left. It is set after the death's hop of 7
    // and overwrites it.
    EXPECT_EQ(p.velocity, Vec3(-10, 0, 0)) << "the push replaces the death hop";
}

TEST_F(HealthTest, TheHurtEffectGoesToTheHitPointTheInstigatorOrTheCharacter) {
    Player& p = playing();
    SceneObject& fx = pooledEffect();
    p.HurtEffect = &fx;
    p.rateGetDmg = 0;  // no grace period between the hits
    // Enough health that three hits do not end the run, which would block the later ones.
    p.maxHealth = p.Health = 10;
    frames(1);
    SceneObject& foe = enemy({2, 0.5f});

    p.TakeDamage(1, {}, &foe, {3, 4, 0});
    EXPECT_EQ(effectAt(fx), Vec3(3, 4, 0));
    // An empty hit point is the zero vector, which counts as "none given".
    p.TakeDamage(1, {}, &foe, {});
    EXPECT_EQ(effectAt(fx), foe.transform().position()) << "no point given: at the instigator";
    // A gone instigator: the effect at the character, and no push.
    Vec3 before = p.velocity;
    p.TakeDamage(1, {}, nullptr, {});
    EXPECT_EQ(effectAt(fx), p.transform().position());
    EXPECT_EQ(p.velocity, before);
    EXPECT_EQ(p.Health, 7);
}

TEST_F(HealthTest, HitsAreIgnoredWhileNotPlayingOrDashingOverObjects) {
    Player& p = playing();
    SceneObject& foe = enemy({2, 0.5f});
    p.isPlaying = false;
    p.TakeDamage(1, {}, &foe, {});
    EXPECT_EQ(p.Health, 3);
    p.isPlaying = true;

    // The flag alone is enough: the default dash type shields the character, while HitObject lets
    // the damage through.
    p.isDogging = true;
    p.TakeDamage(1, {}, &foe, {});
    EXPECT_EQ(p.Health, 3);
    p.doggeType = game::DoggeType::HitObject;
    p.TakeDamage(1, {}, &foe, {});
    EXPECT_EQ(p.Health, 2);
}

TEST_F(HealthTest, AGraceShorterThanOneBlinkEndsAtOnceSoTheHitPushes) {
    Player& p = playing();
    p.rateGetDmg = 0.1f;  // no whole blink cycle: the routine starts and ends inside the hit
    SceneObject& foe = enemy({-2, 0.5f});
    p.TakeDamage(1, {}, &foe, {});
    EXPECT_FALSE(p.isBlinking);
    EXPECT_EQ(p.Health, 2);
    EXPECT_EQ(p.velocity, Vec3(10, 0, 0)) << "pushed away from an instigator on the left";
}

TEST_F(HealthTest, GiveHealthCapsAtTheMaximum) {
    Player& p = playing();
    p.Health = 1;
    // A null instigator is accepted here.
    p.GiveHealth(1, nullptr);
    EXPECT_EQ(p.Health, 2);
    p.GiveHealth(5, nullptr);
    EXPECT_EQ(p.Health, 3);
}

// ---- god mode --------------------------------------------------------------------------------

TEST_F(HealthTest, GodModeHitsEnemiesBackAtItsRateAndNeverLosesHealth) {
    Player& p = playing();
    frames(40);  // past the first hit-back window (lastGodDamage 0 + 0.5 s)
    SceneObject& foe = enemy({0.5f, 0.5f});
    SceneObject& bystander = enemy({-0.5f, 0.5f}, "Default");
    p.InitGodmode();
    // Two seconds at one hit-back per 0.5 s give about four; the bounds below allow one more or
    // less.
    for (int i = 0; i < 120; ++i) {
        p.TakeDamage(1, {}, &foe, {});
        p.TakeDamage(1, {}, &bystander, {});
        frames(1);
    }
    EXPECT_EQ(p.Health, 3);
    const auto& hits = foe.GetComponent<DamageProbe>()->hits;
    ASSERT_GE(hits.size(), 3u);
    ASSERT_LE(hits.size(), 5u);
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_EQ(hits[i].damage, 50);
        EXPECT_EQ(hits[i].instigator.get(), &p.sceneObject());
        EXPECT_EQ(hits[i].hitPoint, Vec3());
        if (i > 0) {
            EXPECT_GE(hits[i].frame - hits[i - 1].frame, 30) << "at most one hit-back every 0.5 s";
        }
    }
    EXPECT_TRUE(bystander.GetComponent<DamageProbe>()->hits.empty()) << "only the Enemies layer is hit back";
    p.TakeDamage(1, {}, nullptr, {});  // a gone instigator: nothing at all
    EXPECT_EQ(p.Health, 3);
}

TEST_F(HealthTest, GodModeLastsItsTimerAndASecondStartDoesNotExtendIt) {
    Player& p = playing();
    p.godSoundKeep = {};
    p.InitGodmode();
    EXPECT_TRUE(p.GodMode);
    EXPECT_EQ(p.godSoundFx->volume, 1);
    EXPECT_EQ(p.imageCharacterSprite->color, p.godBlinkColor);
    // 5 s into the 7 s. Had the second start renewed the timer, the total would be at least 300 +
    // 420 = 720 frames, far over the upper bound of 490.
    frames(300);
    p.InitGodmode();
    // 35 cycles of 0.2 s: 7 s, 6 or 7 frames per 0.1 s wait.
    int total = 300 + framesWhile([&] { return p.GodMode; });
    EXPECT_GE(total, 70 * 6);
    EXPECT_LE(total, 70 * 7);
    EXPECT_EQ(p.godSoundFx->volume, 0);
    EXPECT_EQ(p.imageCharacterSprite->color, Color::white());

    p.godEffectType = Player::GodType::FX;
    p.InitGodmode();
    frames(10);
    EXPECT_EQ(p.imageCharacterSprite->color, Color::white()) << "the FX kind does not blink";
    // Death ends god mode ahead of its timer and silences the sound.
    p.Kill();
    EXPECT_FALSE(p.GodMode);
    EXPECT_EQ(p.godSoundFx->volume, 0);
}

// ---- speed boost, pause, teleport ------------------------------------------------------------

TEST_F(HealthTest, TheFirstOfTwoOverlappingBoostsEndsBoth) {
    Player& p = playing();
    p.SpeedBoost(2, 3, false);
    EXPECT_EQ(p.mulSpeedc, 2);
    frames(60);
    p.SpeedBoost(3, 3, false);
    EXPECT_EQ(p.mulSpeedc, 3);
    // 60 + 125 = 185 frames is just past the first boost's 180. The second replaced the multiplier
    // but not the first one's timer, which resets it for both; the second's own end would come at
    // frame 240.
    frames(125);  // 3 s after the first
    EXPECT_EQ(p.mulSpeedc, 1);
    frames(30);
    EXPECT_EQ(p.mulSpeedc, 1);
    p.SpeedBoost(2, 3, false);
    p.Kill();
    // Death drops a boost without waiting for its timer.
    EXPECT_EQ(p.mulSpeedc, 1);
}

TEST_F(HealthTest, PausePlayerTakesAndGivesControl) {
    Player& p = playing();
    p.MoveRight();
    p.PausePlayer(true);
    EXPECT_FALSE(p.isPlaying);
    EXPECT_EQ(p.input, Vec2(0, 0));
    p.PausePlayer(false);
    EXPECT_TRUE(p.isPlaying);
}

TEST_F(HealthTest, TeleportFadesOutMovesWaitsAndFadesIn) {
    Player& p = playing();
    SceneObject& target = placed("Exit", {6, 0}, "Default");
    p.MoveRight();
    p.Teleport(&target, 0.5f);
    EXPECT_FALSE(p.isPlaying);
    EXPECT_EQ(p.input, Vec2(0, 0));

    // Without control the character stays near x = 0, so passing 5 marks the move to the target at
    // 6. 1 / 3 s of fading is 20 frames.
    int fadeOut = framesWhile([&] { return p.transform().position().x < 5; });
    EXPECT_NEAR(fadeOut, 20, 1) << "alpha falls by 3 per second";
    EXPECT_EQ(p.imageCharacterSprite->color.a, 0);
    EXPECT_FALSE(p.isPlaying);
    int wait = framesWhile([&] { return !p.isPlaying; });
    // The 0.5 s given to Teleport.
    EXPECT_NEAR(wait, 30, 1);
    frames(1);
    EXPECT_FALSE(p.isPlaying) << "control for one frame only";
    // The leading 1 is the frame stepped just above.
    int fadeIn = 1 + framesWhile([&] { return !p.isPlaying; });
    EXPECT_NEAR(fadeIn, 20, 1);
    EXPECT_EQ(p.imageCharacterSprite->color, Color::white());
}

TEST_F(HealthTest, TeleportGivesNoControlBackToALevelThatEnded) {
    Player& p = playing();
    SceneObject& target = placed("Exit", {6, 0}, "Default");
    p.Teleport(&target, 0.2f);
    // The level ends in the middle of the 20-frame fade-out, with the teleport still to come.
    frames(5);
    game::GameManager::Instance->GameFinish(0);
    // Fade, wait and fade take about 20 + 12 + 20 = 52 frames, so the teleport is long over. It
    // restores the sprite's colour but leaves control off.
    frames(120);
    EXPECT_FALSE(p.isPlaying);
    EXPECT_EQ(p.imageCharacterSprite->color, Color::white());
}

}  // namespace
}  // namespace playertest
