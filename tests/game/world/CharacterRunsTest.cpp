// Every runner the shop offers finishes Level Map 1 from its own committed timeline, picked as the
// shop picks it: the chosen template replaces the level's own runner, and the camera follows it.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/Resources.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputTimeline.hpp"
#include "game/camera/CameraFollow.hpp"
#include "game/core/FreshProgressTest.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GameRun.hpp"
#include "game/core/GlobalValue.hpp"
#include "game/player/Player.hpp"
#include "game/ui/CharacterHolder.hpp"

namespace game {
namespace {

// At 1/60 s a frame this is 100 seconds of play. A run that never reaches the flag ends here and
// fails the Finish check instead of hanging the test.
constexpr int kFrameLimit = 6000;

class CharacterRunsTest : public testsupport::FreshProgressTest {};

TEST_F(CharacterRunsTest, EachRunnerFinishesLevelOneFromItsOwnTimeline) {
    const struct {
        const char* character;
        int id;
        const char* timeline;
    } rows[] = {
        {"Player", 1, "tests/data/level1_finish.txt"},
        {"Characters/Character2", 2, "tests/data/level1_finish_character2.txt"},
        {"Characters/Character3", 3, "tests/data/level1_finish_character3.txt"},
    };
    // Each row gets its own engine, so no objects carry over from the runner before. A failed
    // ASSERT leaves the whole test, so the rows after it are not played.
    for (const auto& row : rows) {
        engine::Engine run;
        // The store is emptied before the pick is saved. The other order could wipe the choice
        // just made.
        store().deleteAll();
        engine::Ref<engine::SceneObject> picked = engine::Resources::of(run).load(row.character);
        ASSERT_TRUE(picked) << row.character;
        GlobalValue::SaveChoosenCharacter(*picked);
        std::string error;
        auto timeline = engine::InputTimeline::load(std::filesystem::path(DUSKRUNNER_SOURCE_DIR) / row.timeline, error);
        ASSERT_TRUE(timeline) << error;
        // The timeline is moved into the input before the level starts, so the first frame of the
        // loop already runs under it.
        engine::Input::of(run).play(std::move(*timeline));
        engine::RunOptions options;
        options.level = 1;
        engine::GameHooks hooks = makeGameHooks();
        ASSERT_TRUE(hooks.startLevel(run, options, error)) << error;
        ASSERT_TRUE(CharacterHolder::Instance) << "the first scene's holder came along";
        const Player* runner = GameManager::Instance->Player();
        ASSERT_NE(runner, nullptr);
        EXPECT_EQ(runner->ID, row.id) << row.character << " replaces the level's own runner";
        // The ID shows that the picked runner is in charge, and the count of one shows that the
        // level's own runner is gone and not merely unused.
        EXPECT_EQ(run.FindObjectsOfType<Player>().size(), 1u) << row.character;
        bool died = false;
        int frame = 0;
        for (; frame < kFrameLimit && !hooks.runFinished(run); ++frame) {
            run.frame(1.0f / 60);
            // Latched on every frame: a runner that died and was revived would show isDead as
            // false by the end.
            died = died || runner->isDead;
        }
        const engine::Vec3 at = runner->transform().position();
        EXPECT_EQ(GameManager::Instance->State(), GameState::Finish)
            << row.character << " after " << frame << " frames at (" << at.x << ", " << at.y << ")";
        EXPECT_FALSE(died) << row.character;
        const CameraFollow* camera = CameraFollow::Instance.get();
        ASSERT_NE(camera, nullptr);
        // The band of 12 units is wide. It shows that the camera came along to where the run
        // ended, not how exactly it frames the runner.
        EXPECT_NEAR(camera->transform().position().x, at.x, 12) << "the camera followed " << row.character;
    }
}

}  // namespace
}  // namespace game
