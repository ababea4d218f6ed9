/*
 * Runs the offer to continue after a death as a small state machine around two shared values: the
 * engine's time scale and the game's isWatchingAd flag. OnEnable either continues at once or stops
 * time and starts CountDownCo, which lives only while time stands still and no video is playing.
 * Paying, the reward and Continue set time running again, which ends the countdown, while
 * ResumeCountDown starts a new one from the value left in timerCountDown.
 */
#include "game/ui/Menu_AskSaveMe.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/ads/AdsControl.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/common/WarnOnce.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GlobalValue.hpp"
#include "game/core/LevelMapType.hpp"
#include "game/ui/MenuManager.hpp"

namespace game {

DUSK_COMPONENT(Menu_AskSaveMe);

namespace {
constexpr int kLivesPerVideo = 2;
}

void Menu_AskSaveMe::Describe(engine::TypeBuilder& b) {
    b.field("timerTxt", &Menu_AskSaveMe::timerTxt)
        .field("timerImage", &Menu_AskSaveMe::timerImage)
        .field("timer", &Menu_AskSaveMe::timer)
        .field("btnSaveByCoin", &Menu_AskSaveMe::btnSaveByCoin)
        .field("btnWatchVideoAd", &Menu_AskSaveMe::btnWatchVideoAd)
        .field("timeStep", &Menu_AskSaveMe::timeStep)
        .op("SaveByCoin", &Menu_AskSaveMe::SaveByCoin)
        .op("WatchVideoAd", &Menu_AskSaveMe::WatchVideoAd)
        .op("LifeReward", &Menu_AskSaveMe::LifeReward)
        .op("ResumeCountDown", &Menu_AskSaveMe::ResumeCountDown)
        .op("Continue", &Menu_AskSaveMe::Continue);
}

void Menu_AskSaveMe::OnEnable() {
    GameManager* game = need(GameManager::Instance, "GameManager");
    if (!game) return;
    const LevelMapType* level = LevelMapType::Instance.get();
    // With 3 lives in stock the count drops to 2 and play goes on; in a level of unlimited lives
    // the stock is left alone, even at 0.
    if (GlobalValue::SaveLives() > 0 || (level && level->playerNoLimitLife)) {
        if (level && !level->playerNoLimitLife) GlobalValue::SaveLives(GlobalValue::SaveLives() - 1);
        engine().time.timeScale = 1;
        game->Continue();
        return;
    }
    // Must come before the countdown starts, because its loop runs only at a time scale of 0.
    engine().time.timeScale = 0;
    if (engine::Button* coin = btnSaveByCoin.get()) coin->interactable = GlobalValue::SavedCoins() >= game->continueCoinCost;
    if (engine::Button* video = btnWatchVideoAd.get()) video->interactable = true;
    // If neither button can be pressed there is nothing to wait for: the count starts at 0 and
    // CountDownCo ends the game on its first pass.
    const bool offered = (btnSaveByCoin && btnSaveByCoin->interactable) || (btnWatchVideoAd && btnWatchVideoAd->interactable);
    timerCountDown = offered ? timer : 0;
    // Cleared before the start, or CountDownCo would return at once.
    game->isWatchingAd(false);
    StartRoutine(CountDownCo());
}

engine::Routine Menu_AskSaveMe::CountDownCo() {
    while (engine().time.timeScale == 0) {
        GameManager* game = GameManager::Instance.get();
        if (!game || game->isWatchingAd()) co_return;
        // Counts frames, not seconds: 3 at 0.02 a step takes about 150 frames, whatever their
        // length.
        timerCountDown -= timeStep;
        // The cast drops the fraction, so 2.98 shows as 2.
        if (engine::Text* text = timerTxt.get()) text->text = std::to_string(static_cast<int>(timerCountDown));
        if (engine::Image* dial = timerImage.get())
            dial->fillAmount = engine::math::clamp(timer > 0 ? timerCountDown / timer : 0.0f, 0.0f, 1.0f);
        if (timerCountDown <= 0) {
            game->GameOver(true);
            engine().time.timeScale = 1;
            if (MenuManager* menu = MenuManager::Instance.get()) menu->OpenSaveMe(false);
            engine().Destroy(this);
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void Menu_AskSaveMe::SaveByCoin() {
    GameManager* game = need(GameManager::Instance, "GameManager");
    if (!game) return;
    SoundManager::Click();
    GlobalValue::SavedCoins(GlobalValue::SavedCoins() - game->continueCoinCost);
    engine().time.timeScale = 1;
    game->Continue();
}

void Menu_AskSaveMe::WatchVideoAd() {
    SoundManager::Click();
    if (GameManager* game = need(GameManager::Instance, "GameManager")) game->isWatchingAd(true);
    SoundManager::Click();
    // LifeReward once the video has been watched; without a reward the countdown goes on.
    AdsControl* ads = need(AdsControl::Instance, "AdsControl");
    if (!ads) {
        ResumeCountDown();
        return;
    }
    // The two operations are given by name, so the strings must match the names registered in
    // Describe.
    ads->GiveThisReward(*this, "LifeReward", "ResumeCountDown");
    ads->showRewardMediation(true);
}

void Menu_AskSaveMe::ResumeCountDown() {
    GameManager* game = need(GameManager::Instance, "GameManager");
    // Only a countdown stopped for a video is resumed, so a repeated call does not start another.
    if (!game || !game->isWatchingAd()) return;
    game->isWatchingAd(false);
    StartRoutine(CountDownCo());
}

void Menu_AskSaveMe::LifeReward() {
    engine().time.timeScale = 1;
    SoundManager::Click();
    // The lives go into the stock and this continue takes none of them: 0 becomes 2. The
    // saturating sum keeps a full stock from overflowing.
    GlobalValue::SaveLives(engine::math::saturatingAdd(GlobalValue::SaveLives(), kLivesPerVideo));
    if (GameManager* game = need(GameManager::Instance, "GameManager")) game->Continue();
}

void Menu_AskSaveMe::Continue() {
    engine().time.timeScale = 1;
    if (GameManager* game = need(GameManager::Instance, "GameManager")) game->Continue();
}

}  // namespace game
