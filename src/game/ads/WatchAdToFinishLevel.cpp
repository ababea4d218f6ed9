/*
 * OnEnable decides whether there is a next level to skip to, and Update keeps the button visible
 * while the component stays enabled. WatchAd hands SuccessReward to AdsControl by name, and that
 * operation moves the menu on to the next level.
 */
#include "game/ads/WatchAdToFinishLevel.hpp"

#include "engine/content/Resources.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/ads/AdsControl.hpp"
#include "game/common/WarnOnce.hpp"
#include "game/core/GlobalValue.hpp"
#include "game/core/LevelManager.hpp"
#include "game/ui/MenuManager.hpp"

namespace game {

DUSK_COMPONENT(WatchAdToFinishLevel);

void WatchAdToFinishLevel::Describe(engine::TypeBuilder& b) {
    b.field("buttonVideo", &WatchAdToFinishLevel::buttonVideo)
        .op("WatchAd", &WatchAdToFinishLevel::WatchAd)
        .op("SuccessReward", &WatchAdToFinishLevel::SuccessReward);
}

void WatchAdToFinishLevel::OnEnable() {
    // While level 7 is played this looks for the map of level 8; finding it leaves the button and
    // this component running.
    if (engine::Resources::resolve(LevelManager::LevelMapPath(GlobalValue::levelPlaying + 1))) return;
    if (engine::SceneObject* button = buttonVideo.get()) button->SetActive(false);
    // Update would switch the button back on if the component stayed enabled.
    setEnabled(false);
}

void WatchAdToFinishLevel::Update() {
    if (engine::SceneObject* button = buttonVideo.get()) button->SetActive(true);
}

void WatchAdToFinishLevel::WatchAd() {
    AdsControl* ads = need(AdsControl::Instance, "AdsControl");
    if (!ads) return;
    ads->GiveThisReward(*this, "SuccessReward");
    ads->showRewardMediation(true);
}

void WatchAdToFinishLevel::SuccessReward() {
    if (MenuManager* menu = need(MenuManager::Instance, "MenuManager")) menu->NextLevel();
}

}  // namespace game
