#include "game/camera/CameraFollow.hpp"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Body.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "game/camera/CameraLookPoint.hpp"
#include "game/camera/CameraPlay.hpp"
#include "game/camera/CameraPlay_Shake.hpp"
#include "game/camera/ZoomZone.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/Player.hpp"
#include "support/EngineTest.hpp"

namespace {

using engine::Rect;
using engine::Vec2;
using engine::Vec3;
using game::FocusArea;

TEST(FocusArea, BoxPushesTheAreaOnlyByWhatPokesOut) {
    // A 1x2 box at x 0..1, y 0..2 in a 3x4 area: the area rests on the box and is centred on it.
    FocusArea area(Rect{0, 0, 1, 2}, Vec2{3, 4});
    EXPECT_FLOAT_EQ(area.left, -1);
    EXPECT_FLOAT_EQ(area.right, 2);
    EXPECT_FLOAT_EQ(area.bottom, 0);
    EXPECT_FLOAT_EQ(area.top, 4);
    EXPECT_EQ(area.centre, (Vec2{0.5f, 2}));

    struct Row {
        Rect box;
        Vec2 velocity;
        Vec2 centre;
    };
    const Row rows[] = {
        {{0.5f, 1, 1, 2}, {0, 0}, {0.5f, 2}},      // moving inside: nothing
        {{2, 1, 1, 2}, {1, 0}, {1.5f, 2}},         // one unit past right: exactly one unit
        {{2, 3, 1, 2}, {0, 1}, {1.5f, 3}},         // top poked by one
        {{-1, 3, 1, 2}, {-1, 0}, {0.5f, 3}},       // back past left
        {{-1, -0.5f, 1, 2}, {0, -1.5f}, {0.5f, 1.5f}},  // falling below the bottom
    };
    for (const Row& r : rows) {
        area.Update(r.box);
        EXPECT_EQ(area.velocity, r.velocity);
        EXPECT_EQ(area.centre, r.centre);
    }
}

class CameraFollowTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        engine::SceneObject& hero = object("Hero");
        hero.tag = "Player";
        box = hero.AddComponent<engine::BoxCollider>();
        box->setSize({1, 2});
        box->setOffset({0, 1});
        hero.AddComponent<engine::Body>()->bodyType = engine::BodyType::Kinematic;
        mover = hero.AddComponent<game::Controller2D>();
        player = hero.AddComponent<game::Player>();
        manager = object("GameManager").AddComponent<game::GameManager>();
        engine::SceneObject& cam = object("Camera");
        cam.tag = "MainCamera";
        camera = cam.AddComponent<engine::Camera>();
        follow = cam.AddComponent<game::CameraFollow>();
        follow->focusAreaSize = {3, 4};
        follow->lookAheadDstX = 4;
        follow->lookSmoothTimeX = 0.5f;
        follow->verticalSmoothTime = 0.2f;
        follow->limitLeft = -100;
        follow->limitRight = 100;
        follow->limitDown = -100;
        follow->limitUp = 100;
        frames(1);
    }
    void step(Vec3 heroAt) {
        player->transform().setPosition(heroAt);
        follow->DoFollowPlayer();
    }
    engine::BoxCollider* box = nullptr;
    game::Controller2D* mover = nullptr;
    game::Player* player = nullptr;
    game::GameManager* manager = nullptr;
    engine::Camera* camera = nullptr;
    game::CameraFollow* follow = nullptr;
};

TEST_F(CameraFollowTest, ThePlayerDrivesTheCamera) {
    ASSERT_TRUE(follow->isFollowing());
    EXPECT_TRUE(follow->manualControl);  // set by the character before its first frame
    EXPECT_FLOAT_EQ(follow->maxSize, 5);
    EXPECT_FLOAT_EQ(follow->minSize, 4);
    EXPECT_FLOAT_EQ(follow->CameraHalfWidth(), 5 * 1280.0f / 720.0f);

    // Walking inside the focus area leaves the camera's height alone.
    step({0.5f, 0, 0});
    EXPECT_FLOAT_EQ(follow->focusArea.velocity.x, 0);
    EXPECT_FLOAT_EQ(follow->transform().position().z, -10);

    // isFollowing false: nothing moves, so scripts may place the camera.
    follow->isFollowing(false);
    follow->transform().setPosition({42, 7, -10});
    step({30, 0, 0});
    EXPECT_EQ(follow->transform().position(), (Vec3{42, 7, -10}));
    follow->isFollowing(true);

    // Disabled, the component leaves a scripted glide visible too.
    follow->setEnabled(false);
    step({60, 0, 0});
    EXPECT_EQ(follow->transform().position(), (Vec3{42, 7, -10}));
}

TEST_F(CameraFollowTest, LookAheadCreepsAQuarterAtATimeAfterTheInputIsReleased) {
    mover->playerInput = {1, 0};
    step({2.5f, 0, 0});  // one unit past right with input along it: the full distance
    EXPECT_FLOAT_EQ(follow->lookAheadDirX, 1);
    EXPECT_FLOAT_EQ(follow->targetLookAheadX, 4);

    mover->playerInput = {0, 0};
    float current = follow->currentLookAheadX;
    step({3.5f, 0, 0});  // still moving, no input: a quarter of the way from the current value
    EXPECT_FLOAT_EQ(follow->targetLookAheadX, current + (4 - current) * 0.25f);

    current = follow->currentLookAheadX;
    step({3.5f, 0, 0});  // standing, facing right with a positive look-ahead: keeps creeping
    EXPECT_FLOAT_EQ(follow->targetLookAheadX, current + (4 - current) * 0.25f);
}

TEST_F(CameraFollowTest, ViewStaysInsideTheLimitsAlsoWhenTheyAreInverted) {
    const float h = 5 * 1280.0f / 720.0f;
    struct Row {
        Vec2 min, max;
        Vec3 hero;
        int axis;  // 0: x, 1: y
        float expected;
    };
    const Row rows[] = {
        {{0, -100}, {100, 100}, {-50, 0, 0}, 0, h},        // held at the left edge: x >= min.x + 8.888
        {{-100, -100}, {20, 100}, {90, 0, 0}, 0, 20 - h},  // right edge
        {{-100, 0}, {100, 100}, {0, -80, 0}, 1, 5},        // never shows below _min.y (size 5)
        {{-100, -100}, {100, 50}, {0, 90, 0}, 1, 45},      // nor above _max.y
        {{0, -100}, {10, 100}, {-50, 0, 0}, 0, h},         // lo > hi: below lo gives lo
        {{0, -100}, {10, 100}, {50, 0, 0}, 0, 10 - h},     // lo > hi: anything else gives hi
    };
    for (const Row& r : rows) {
        follow->_min = r.min;
        follow->_max = r.max;
        follow->lookAheadDstX = 0;
        follow->currentLookAheadX = follow->targetLookAheadX = follow->smoothLookVelocityX = 0;
        follow->verticalSmoothTime = 0;  // 0.0001 in effect: y lands on its target
        for (int i = 0; i < 3; ++i) step(r.hero);
        Vec3 p = follow->transform().position();
        EXPECT_NEAR(r.axis == 0 ? p.x : p.y, r.expected, 1e-3) << r.hero.x << ", " << r.hero.y;
    }
}

TEST_F(CameraFollowTest, ForcedZoomWinsOverIdleZoomAndNormalReturnsFaster) {
    follow->allowAutoZoomIn = true;
    follow->timeCounting = 10;
    follow->speed = 1;
    follow->zoomSpeed = 1;
    engine.time.deltaTime = 0.1f;  // DoFollowPlayer reads the frame time
    follow->ZoomIn(2.5f);
    step({0, 0, 0});
    EXPECT_NEAR(camera->orthographicSize, 5 + (2.5f - 5) * 0.1f, 1e-5);  // forced
    follow->ZoomOut();
    float s = camera->orthographicSize;
    step({0, 0, 0});
    EXPECT_NEAR(camera->orthographicSize, s + (4 - s) * 0.1f, 1e-5);  // idle zoom toward 80 %
    follow->timeCounting = 0;
    s = camera->orthographicSize;
    step({0, 0, 0});
    EXPECT_NEAR(camera->orthographicSize, s + (5 - s) * 0.3f, 1e-5);  // normal, three times as fast
}

TEST_F(CameraFollowTest, ShakesEndThemselvesAreStartedAgainAndFollowTheCurrentCamera) {
    game::CameraPlay::CurrentCamera = nullptr;
    game::CameraPlay::EarthQuakeShake();
    auto* shake = camera->GetComponent<game::CameraPlay_Shake>();
    ASSERT_NE(shake, nullptr);
    EXPECT_FLOAT_EQ(shake->Duration, 1);
    EXPECT_FLOAT_EQ(shake->Speed, 15);
    EXPECT_FLOAT_EQ(shake->Size, 2);
    engine::Ref<game::CameraPlay_Shake> quick = camera->sceneObject().AddComponent<game::CameraPlay_Shake>();
    quick->Duration = 0.1f;
    frames(6);  // 0.1 s at 1/60
    EXPECT_TRUE(quick);
    frames(2);
    ASSERT_TRUE(quick);
    EXPECT_FALSE(quick->enabled());

    // The next shake starts a finished one again, from its beginning, and adds none; duration 0
    // ends at once.
    auto shakes = [&] { return camera->sceneObject().GetComponents<game::CameraPlay_Shake>(); };
    auto running = [&] {
        const auto all = shakes();
        return std::count_if(all.begin(), all.end(), [](auto* s) { return s->enabled(); });
    };
    for (auto* idle : shakes()) idle->TimeX = 50;
    const size_t made = shakes().size();
    game::CameraPlay::EarthQuakeShake(0.5f, 30, 3);
    EXPECT_EQ(shakes().size(), made);
    EXPECT_EQ(running(), 2);
    int started = 0;
    for (auto* s : shakes()) {
        if (!s->enabled() || s->Duration != 0.5f) continue;
        ++started;
        EXPECT_FLOAT_EQ(s->Speed, 30);
        EXPECT_FLOAT_EQ(s->Size, 3);
        EXPECT_FLOAT_EQ(s->Timer, 0);
        EXPECT_FLOAT_EQ(s->TimeX, 1);
    }
    EXPECT_EQ(started, 1);
    game::CameraPlay::EarthQuakeShake(0, 60, 1);
    EXPECT_EQ(running(), 2);

    // After the camera is gone a new one receives the next shake.
    engine.Destroy(&camera->sceneObject());
    frames(1);
    auto& fresh = object("Camera2").AddComponent<engine::Camera>()->sceneObject();
    game::CameraPlay::EarthQuakeShake(0.5f);
    EXPECT_NE(fresh.GetComponent<game::CameraPlay_Shake>(), nullptr);
}

TEST_F(CameraFollowTest, IdleTimeCountsOnlyWhilePlayingWithoutInput) {
    follow->Update();
    EXPECT_FLOAT_EQ(follow->timeCounting, 0);  // still in the start panel
    manager->StartGame();
    frames(30);
    EXPECT_NEAR(follow->timeCounting, 0.5f, 1e-4);
    engine::Input::of(engine).queueKey(engine::Key::K, true);
    frames(1);
    EXPECT_FLOAT_EQ(follow->timeCounting, 0);
}

// A trigger the character is teleported into and out of.
engine::SceneObject& triggerAt(engine::SceneObject& area, Vec2 at) {
    area.transform().setPosition(at);
    area.layer = engine::ProjectSettings::active().layer("IgnoreRaycast");
    auto* zone = area.AddComponent<engine::BoxCollider>();
    zone->isTrigger = true;
    zone->setSize({2, 4});
    return area;
}

TEST_F(CameraFollowTest, ZoomZoneZoomsWhileThePlayerStaysInside) {
    engine::SceneObject& area = triggerAt(object("Zoom"), {20, 0});
    auto* zone = area.AddComponent<game::ZoomZone>();
    zone->orthographicSize = 3;
    player->transform().setPosition({20, 0, 0});
    frames(3);
    EXPECT_TRUE(zone->isZooming);
    EXPECT_TRUE(follow->isZooming);
    EXPECT_FLOAT_EQ(follow->ZoomSize, 3);
    player->transform().setPosition({0, 0, 0});
    frames(3);
    EXPECT_FALSE(zone->isZooming);
    EXPECT_FALSE(follow->isZooming);
}

TEST_F(CameraFollowTest, LookPointPansOnceAndMovesTheLimits) {
    engine::SceneObject& area = triggerAt(object("Look"), {20, 0});
    auto* look = area.AddComponent<game::CameraLookPoint>();
    look->targetCameraLook = &object("Target");
    look->targetCameraLook->transform().setPosition({30, 4, 0});
    look->limitMinPos = &object("Min");
    look->limitMinPos->transform().setPosition({12, 0, 0});
    look->limitMaxPos = &object("Max");
    look->limitMaxPos->transform().setPosition({60, 0, 0});
    look->movePlayerToPoint = false;
    look->activeGate = false;
    look->changeGameMusic = false;
    frames(1);
    player->transform().setPosition({20, 0, 0});
    frames(2);
    EXPECT_TRUE(look->isWorked);
    EXPECT_FALSE(follow->isFollowing());
    EXPECT_TRUE(player->isFrozen);  // the character waits out the pan
    EXPECT_FLOAT_EQ(follow->_min.x, 12);
    EXPECT_FLOAT_EQ(follow->_max.x, 60);

    // Out: one second at speed 1; back: half a second at speed 2.
    float highest = -1e9f;
    for (int i = 0; i < 120 && !follow->isFollowing(); ++i) {
        frames(1);
        highest = std::max(highest, follow->transform().position().y);
    }
    EXPECT_TRUE(follow->isFollowing());
    EXPECT_FALSE(player->isFrozen);
    EXPECT_NEAR(highest, 4, 1e-3);  // it reached the look target's height
    EXPECT_NEAR(follow->transform().position().x, 12 + follow->CameraHalfWidth(), 0.2f);

    // Leaving and entering again pans no more.
    player->transform().setPosition({0, 0, 0});
    frames(2);
    player->transform().setPosition({20, 0, 0});
    frames(2);
    EXPECT_TRUE(follow->isFollowing());
}

}  // namespace
