// The orthographic camera: world <-> screen mapping at two aspect ratios, and which camera is main.
#include <gtest/gtest.h>

#include "engine/render/Camera.hpp"
#include "support/EngineTest.hpp"

namespace {

using engine::Vec2;
using engine::Vec3;

// Checks the orthographic camera from three sides: a table of points mapped to the screen and
// back, the visible extent, and the choice of main camera. Each table row places a camera, maps a
// world point to pixels, then feeds the computed pixels, not the expected ones, into the inverse,
// so the round trip is tested on its own. The main-camera test is one running sequence in which
// each expectation depends on the cameras added or switched off before it.
struct Mapping {
    const char* name;
    Vec2 screen;
    Vec3 cameraAt;
    float size;
    Vec3 world;
    Vec2 expected;  // screen point, y down from the top-left corner
};

class RenderCameraMapping : public testsupport::EngineTest, public ::testing::WithParamInterface<Mapping> {};

TEST_P(RenderCameraMapping, WorldToScreenAndBack) {
    const Mapping& m = GetParam();
    engine::SceneObject& o = object("camera");
    o.transform().setPosition(m.cameraAt);
    auto* camera = o.AddComponent<engine::Camera>();
    camera->orthographicSize = m.size;

    const Vec2 screen = camera->worldToScreen(m.world, m.screen);
    EXPECT_NEAR(screen.x, m.expected.x, 1e-3f);
    EXPECT_NEAR(screen.y, m.expected.y, 1e-3f);
    const Vec3 back = camera->screenToWorld(screen, m.screen);
    EXPECT_NEAR(back.x, m.world.x, 1e-4f);
    EXPECT_NEAR(back.y, m.world.y, 1e-4f);
    // A screen point carries no depth, so the way back lands on z 0 whatever went in; the row with
    // z 50 relies on this.
    EXPECT_EQ(back.z, 0);
}

// Pixels per unit are the screen height over twice the size. In MovedCamera16x9 the point is one
// unit right of and above the camera, and 720 / 10 = 72, so x is 640 + 72 = 712 and y is 360 - 72
// = 288.
INSTANTIATE_TEST_SUITE_P(
    Table, RenderCameraMapping,
    ::testing::Values(
        // 16:9, size 5: 72 pixels per unit, half width 8.888...
        Mapping{"Centre16x9", {1280, 720}, {0, 0, -10}, 5, {0, 0, 0}, {640, 360}},
        Mapping{"TopRight16x9", {1280, 720}, {0, 0, -10}, 5, {1280.0f / 144, 5, 0}, {1280, 0}},
        Mapping{"BottomLeft16x9", {1280, 720}, {0, 0, -10}, 5, {-1280.0f / 144, -5, 0}, {0, 720}},
        Mapping{"MovedCamera16x9", {1280, 720}, {3, -2, -10}, 5, {4, -1, 0}, {712, 288}},
        Mapping{"ZoomedIn16x9", {1280, 720}, {0, 0, -10}, 2.5f, {1, 1, 0}, {784, 216}},
        Mapping{"DepthIgnored16x9", {1280, 720}, {0, 0, -10}, 5, {1, 1, 50}, {712, 288}},
        // 4:3, size 5: 76.8 pixels per unit, half width 6.666...
        Mapping{"Centre4x3", {1024, 768}, {0, 0, -10}, 5, {0, 0, 0}, {512, 384}},
        Mapping{"TopRight4x3", {1024, 768}, {0, 0, -10}, 5, {1024.0f / 153.6f, 5, 0}, {1024, 0}},
        Mapping{"MovedCamera4x3", {1024, 768}, {-2, 1, -10}, 4, {-1, 0, 0}, {608, 480}}),
    [](const auto& info) { return std::string(info.param.name); });

class RenderCameraView : public testsupport::EngineTest {};

TEST_F(RenderCameraView, HalfWidthUsesAFloatAspect) {
    auto* camera = object("camera").AddComponent<engine::Camera>();
    // Multiplying by 5.0f first keeps the division in floating point: 1280 / 720 in integers would
    // be 1 and give 5 instead of 8.889.
    EXPECT_NEAR(camera->halfWidth(), 5.0f * 1280 / 720, 1e-5f);
    EXPECT_NEAR(camera->halfWidth({1024, 768}), 5.0f * 4 / 3, 1e-5f);
    const engine::Rect view = camera->viewRect();
    EXPECT_NEAR(view.x, -8.8889f, 1e-3f);
    EXPECT_NEAR(view.height, 10, 1e-5f);
}

class RenderMainCamera : public testsupport::EngineTest {};

TEST_F(RenderMainCamera, PrefersTheEnabledTaggedCamera) {
    EXPECT_FALSE(engine::Camera::main());
    auto* plain = object("plain").AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::main().get(), plain);
    engine::SceneObject& taggedObject = object("tagged");
    taggedObject.tag = "MainCamera";
    auto* tagged = taggedObject.AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::main().get(), tagged);
    tagged->setEnabled(false);
    EXPECT_EQ(engine::Camera::main().get(), plain);
    // The tagged camera is still disabled here, so deactivating the plain one's object leaves no
    // candidate.
    plain->sceneObject().SetActive(false);
    EXPECT_FALSE(engine::Camera::main());
}

}  // namespace
