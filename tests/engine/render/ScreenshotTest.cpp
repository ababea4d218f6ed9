// The showcase scene rendered headless and compared with a committed reference picture, pixel by
// pixel within a small tolerance. After an intended change of the picture, regenerate it with
//     DUSKRUNNER_UPDATE_REFERENCE=1 build/<dir>/duskrunner-tests --gtest_filter='RenderScreenshot.*'
// and look at tests/data/render/showcase.png before committing it.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/SceneManager.hpp"
#include "engine/render/Renderer.hpp"
#include "support/EngineTest.hpp"
#include "support/PictureCompare.hpp"

namespace {

namespace fs = std::filesystem;

// The showcase scene of assets/Scenes, loaded as the game loads any scene.
class RenderScreenshot : public testsupport::EngineTest {
protected:
    engine::Renderer& renderer = engine.addSystem<engine::Renderer>(engine, engine::RenderMode::Headless);
};

TEST_F(RenderScreenshot, ShowcaseMatchesTheReference) {
    ASSERT_TRUE(engine::SceneManager::of(engine).LoadScene("Showcase"));
    frames(90);
    const fs::path reference = fs::path(DUSKRUNNER_SOURCE_DIR) / "tests" / "data" / "render" / "showcase.png";
    const std::string difference = testsupport::compareWithReference(renderer, reference);
    if (difference == "updated") GTEST_SKIP() << "reference written to " << reference;
    EXPECT_EQ(difference, "");
}

}  // namespace
