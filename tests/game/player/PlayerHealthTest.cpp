// Death, respawn and the finish pose of the character, and the trigger areas it reacts to.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/player/PlayerWorld.hpp"

namespace playertest {
namespace {

using engine::Color;
using game::GameState;
using game::Player;

class HealthTest : public PlayerWorld {
protected:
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
        SceneObject& o = placed(tag, centre, "Default", tag);
        auto* box = o.AddComponent<engine::BoxCollider>();
        box->setSize(size);
        box->isTrigger = true;
        return o;
    }
};

TEST_F(HealthTest, KillStopsControlRoutinesAndHops) {
    Player& p = playing();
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
    frames(60);
    EXPECT_TRUE(p.isGrounded());
    EXPECT_EQ(p.input, Vec2(0, 0));
}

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
    fx.AddComponent<engine::BoxCollider>();
    p.respawnFX = &fx;
    p.Kill();
    p.controller->HandlePhysic = false;
    p.velocity = {0, -4, 0};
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
    EXPECT_LE(p.velocity.y, 0);
}

TEST_F(HealthTest, TheGameOverBroadcastKillsTheCharacter) {
    Player& p = playing();
    game::GameManager::Instance->GameOver(false);
    EXPECT_EQ(game::GameManager::Instance->State(), GameState::Dead);
    EXPECT_TRUE(p.isDead);
}

TEST_F(HealthTest, ADeadZoneEndsTheRun) {
    Player& p = playing();
    area("DeadZone", {3, 0.5f}, {1, 1});
    p.MoveRight();
    for (int i = 0; i < 120 && !p.isDead; ++i) frames(1);
    EXPECT_TRUE(p.isDead);
    EXPECT_EQ(game::GameManager::Instance->State(), GameState::Dead);
}

TEST_F(HealthTest, ACheckpointBecomesTheGroundPointBelowIt) {
    Player& p = playing();
    area("Checkpoint", {3, 3.5f}, {1, 8});  // the marker 3.5 above the ground, reaching down to it
    p.MoveRight();
    frames(90);
    EXPECT_EQ(game::GameManager::Instance->currentCheckpoint, Vec2(3, 0));
}

TEST_F(HealthTest, TriggerAreasAreIgnoredWhileNotPlaying) {
    Player& p = playing();
    p.GameFinish();
    area("DeadZone", {0, 0.5f}, {2, 2});
    frames(10);
    EXPECT_FALSE(p.isDead);
}

}  // namespace
}  // namespace playertest
