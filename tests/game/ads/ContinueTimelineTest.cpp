// The continue offer paid by a rewarded video, end to end on Level Map 1 with the desktop adverts
// (ads.auto complete): with 0 lives and 100 coins the runner dies at the start (as a kill zone
// reports it), the watch-video button is tapped, the 5 s video pays two lives, the runner is back at
// the checkpoint and tests/data/level1_finish.txt, replayed from there, takes it to the flag. The
// finish is the second interstitial request, so its advert shows and closes by itself.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/input/InputTimeline.hpp"
#include "engine/services/DesktopAdProvider.hpp"
#include "engine/services/Services.hpp"
#include "game/core/GlobalValue.hpp"
#include "game/player/Player.hpp"
#include "game/ui/LevelScene.hpp"

namespace game {
namespace {

class ContinueTimelineTest : public testsupport::LevelScene {};

TEST_F(ContinueTimelineTest, AWatchedVideoContinuesTheRunToTheFlag) {
    std::string error;
    auto finish = engine::InputTimeline::load(std::filesystem::path(DUSKRUNNER_SOURCE_DIR) / "tests/data/level1_finish.txt", error);
    ASSERT_TRUE(finish) << error;
    startLevel(1, false);
    ASSERT_LT(until([&] { return game().State() == GameState::Playing; }, 300), 300);
    const int playedAt = engine.time.frameCount;
    GlobalValue::SavedCoins(100);
    GlobalValue::SaveLives(0);
    const engine::Vec3 start = game().Player()->transform().position();
    game().GameOver(false);
    frames(61);
    ASSERT_TRUE(shown(menu().SaveMe));
    touch("SaveMe/Panel/Video");
    auto* ads = dynamic_cast<engine::DesktopAdProvider*>(&engine::Services::of(engine).ads());
    ASSERT_TRUE(ads && ads->overlay() && ads->overlay()->kind == engine::AdvertKind::Rewarded);
    EXPECT_NEAR(until([&] { return !ads->overlay(); }, 400), 300, 3);
    frames(1);
    EXPECT_EQ(GlobalValue::SaveLives(), 2) << "two lives for the video";
    EXPECT_EQ(GlobalValue::SavedCoins(), 100);
    EXPECT_NEAR(game().Player()->transform().position().x, start.x, 0.01f) << "back at the checkpoint";
    ASSERT_LT(until([&] { return game().State() == GameState::Playing; }, 200), 200);

    // The level's own run, from the moment play resumed.
    std::vector<engine::InputEvent> events = finish->events();
    const int shift = engine.time.frameCount - playedAt;
    for (engine::InputEvent& e : events) e.frame += shift;
    engine::Input::of(engine).play(engine::InputTimeline(std::move(events)));
    until([&] { return game().State() == GameState::Finish; }, 6000);
    ASSERT_EQ(game().State(), GameState::Finish);

    const int toAdvert = until([&] { return ads->overlay().has_value(); }, 600);
    ASSERT_LT(toAdvert, 600) << "the finish's interstitial shows";
    EXPECT_EQ(ads->overlay()->kind, engine::AdvertKind::Interstitial);
    EXPECT_NEAR(until([&] { return !ads->overlay(); }, 400), 120, 3) << "and closes once it may";
}

}  // namespace
}  // namespace game
