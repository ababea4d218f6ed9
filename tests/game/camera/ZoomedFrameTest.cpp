// Level Map 1 at its zoom zone's camera size (6.5: not a whole number of screen pixels per art
// pixel), rendered headless and compared with a committed reference picture. The world is drawn at
// the whole-number scale below and enlarged once; an edge may move by a pixel. Regenerate with
//     DUSKRUNNER_UPDATE_REFERENCE=1 build/<dir>/duskrunner-tests --gtest_filter='ZoomedFrame.*'
// and look at tests/data/render/level1_zoomed.png before committing it.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "game/camera/CameraFollow.hpp"
#include "game/ui/LevelScene.hpp"
#include "support/PictureCompare.hpp"

namespace {

namespace fs = std::filesystem;

class ZoomedFrame : public testsupport::LevelScene {
protected:
    engine::Renderer& renderer = engine.addSystem<engine::Renderer>(engine, engine::RenderMode::Headless);
};

TEST_F(ZoomedFrame, Level1AtTheZoomZonesSizeMatchesTheReference) {
    startLevel(1);
    engine::Camera* camera = engine.FindObjectOfType<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    if (auto* follow = engine.FindObjectOfType<game::CameraFollow>()) follow->setEnabled(false);
    camera->orthographicSize = 6.5f;
    frames(2);
    const fs::path reference = fs::path(DUSKRUNNER_SOURCE_DIR) / "tests" / "data" / "render" / "level1_zoomed.png";
    const std::string difference = testsupport::compareWithReference(renderer, reference, {.channel = 6, .reach = 1});
    if (difference == "updated") GTEST_SKIP() << "reference written to " << reference;
    EXPECT_EQ(difference, "");
}

}  // namespace
