// The committed timeline tests/data/level1_continue.txt, played as `duskrunner --level 1 --headless
// --input` plays it on a save with 150 coins and no lives: the runner falls into the spikes, a tap
// pays the continue, it stands at the checkpoint while Right is still held, finishes Level Map 1, and
// a tap on "Next" takes it into Level Map 2, which it finishes too. When either level, the offer or
// the finish panel changes, play it again and commit the new timeline.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/input/Input.hpp"
#include "engine/input/InputTimeline.hpp"
#include "game/core/FreshProgressTest.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GameRun.hpp"
#include "game/core/GlobalValue.hpp"
#include "game/player/Player.hpp"
#include "game/ui/MenuManager.hpp"

namespace game {
namespace {

constexpr int kFrameLimit = 9000;

class ContinueRunTest : public testsupport::FreshProgressTest {};

TEST_F(ContinueRunTest, APaidContinueInLevelOneThenNextByTouchIntoLevelTwo) {
    std::string error;
    auto timeline = engine::InputTimeline::load(std::filesystem::path(DUSKRUNNER_SOURCE_DIR) / "tests/data/level1_continue.txt", error);
    ASSERT_TRUE(timeline) << error;
    engine::Input::of(engine).play(std::move(*timeline));
    engine::RunOptions options;
    options.level = 1;
    ASSERT_TRUE(makeGameHooks().startLevel(engine, options, error)) << error;
    GlobalValue::SavedCoins(150);
    GlobalValue::SaveLives(0);

    int deaths = 0;
    bool wasDead = false, offered = false;
    std::optional<int> paidAt, resumedAt, levelOneDoneAt, levelTwoDoneAt;
    float respawnX = 0;
    float furthestBeforeRePress = 0;  // while Right is still held from before the death
    for (int frame = 0; frame < kFrameLimit && !levelTwoDoneAt; ++frame) {
        engine.frame(1.0f / 60);
        const GameManager* level = GameManager::Instance.get();
        if (!level || !level->Player()) continue;
        const Player& runner = *level->Player();
        if (runner.isDead && !wasDead) ++deaths;
        wasDead = runner.isDead;
        const MenuManager* menu = MenuManager::Instance.get();
        if (menu && menu->SaveMe && menu->SaveMe->activeInHierarchy()) offered = true;
        if (offered && !paidAt && GlobalValue::SavedCoins() == 50) {
            paidAt = frame;
            respawnX = runner.transform().position().x;
            EXPECT_FLOAT_EQ(respawnX, level->currentCheckpoint.x) << "back at the checkpoint";
        }
        if (paidAt && !resumedAt && level->State() == GameState::Playing) resumedAt = frame;
        if (resumedAt && engine::Input::of(engine).getKey(engine::Key::Right) && !levelOneDoneAt && frame < *resumedAt + 20)
            furthestBeforeRePress = std::max(furthestBeforeRePress, runner.transform().position().x - respawnX);
        if (GlobalValue::levelPlaying == 1 && level->State() == GameState::Finish && !levelOneDoneAt) levelOneDoneAt = frame;
        if (GlobalValue::levelPlaying == 2 && level->State() == GameState::Finish) levelTwoDoneAt = frame;
    }

    EXPECT_EQ(deaths, 1) << "one death, in the spikes";
    EXPECT_TRUE(offered) << "no lives: the continue offer waits for the player";
    ASSERT_TRUE(paidAt) << "the tap paid 100 of the 150 coins";
    ASSERT_TRUE(resumedAt);
    EXPECT_NEAR(*resumedAt - *paidAt, 90, 2) << "play resumes 1.5 s after the continue";
    EXPECT_LT(furthestBeforeRePress, 0.01f) << "Right held through the death does not walk the runner";
    ASSERT_TRUE(levelOneDoneAt) << "Level Map 1 is finished after the continue";
    ASSERT_TRUE(levelTwoDoneAt) << "\"Next\" led into Level Map 2 and the runner finished it";
    EXPECT_EQ(GlobalValue::SaveLives(), 0);
    EXPECT_EQ(GlobalValue::LevelHighest(), 2) << "raised when the player went on";
}

}  // namespace
}  // namespace game
