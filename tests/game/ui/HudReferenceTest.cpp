// The head-up display and the on-screen controls of each layout, in the real level scene over a
// small flat level, compared with committed pictures (tests/data/render/hud_*.png; see
// tests/support/PictureCompare.hpp to regenerate them after an intended change, and look at them).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "LevelScene.hpp"
#include "engine/render/Renderer.hpp"
#include "support/PictureCompare.hpp"

namespace game {
namespace {

// Flat ground, the character, a flag out of sight: only the interface and a quiet backdrop.
std::string flatLevel(const char* controllerType) {
    return std::string(R"({"name": "Flat", "components": [
        {"type": "LevelMapType", "levelType": "Normal", "controllerType": ")") + controllerType + R"("},
        {"type": "LevelLimits", "_min": [0, -8], "_max": [60, 12]}],
      "children": [
        {"name": "Terrain", "components": [{"type": "Tilemap", "tileSize": 1, "origin": [0, -3],
          "legend": {"#": {"kind": "ground", "tiles": "Ground"}},
          "rows": ["############################################################",
                   "############################################################",
                   "############################################################"]}]},
        {"template": "Player", "position": [6.5, 0]},
        {"template": "Level/FinishFlag", "position": [55.5, 0]}]})";
}

class HudReference : public testsupport::LevelScene {
protected:
    engine::Renderer& renderer = engine.addSystem<engine::Renderer>(engine, engine::RenderMode::Headless);

    void play(const char* controllerType) {
        const auto file = std::filesystem::path(::testing::TempDir()) / (std::string("hud-") + controllerType + ".json");
        std::ofstream(file) << flatLevel(controllerType);
        engine::RunOptions options;
        options.levelFile = file.string();
        std::string error;
        ASSERT_TRUE(makeGameHooks().startLevel(engine, options, error)) << error;
        frames(130);  // past the start screen: the display and the controls are up
        ASSERT_EQ(game().State(), GameState::Playing);
    }
    void expectPicture(const char* name) {
        const auto reference = std::filesystem::path(DUSKRUNNER_SOURCE_DIR) / "tests/data/render" / (std::string(name) + ".png");
        const std::string difference = testsupport::compareWithReference(renderer, reference);
        if (difference == "updated") GTEST_SKIP() << "reference written to " << reference;
        EXPECT_EQ(difference, "");
    }
};

TEST_F(HudReference, TheDisplayAndThePlatformControlsMatchTheirPicture) {
    play("PLATFORM");
    expectPicture("hud_platform");
}

TEST_F(HudReference, TheRunnerControlsMatchTheirPicture) {
    play("RUNNER");
    expectPicture("hud_runner");
}

}  // namespace
}  // namespace game
