/*
 * Fills and opens the award panel, keeps keyboard focus on its close button, and passes the
 * closing press on to AdsControl. Show stores the amount and activates the object, Update then
 * holds the selection while the panel is open, and DeactivateThisPanel clears the amount, hides
 * the panel and calls AwardSuccess.
 */
#include "game/ads/AwardGiven.hpp"

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "engine/ui/Text.hpp"
#include "game/ads/AdsControl.hpp"
#include "game/common/WarnOnce.hpp"

namespace game {

DUSK_COMPONENT(AwardGiven);

void AwardGiven::Describe(engine::TypeBuilder& b) {
    b.field("AwardText", &AwardGiven::AwardText)
        .field("closeButton", &AwardGiven::closeButton)
        .op("DeactivateThisPanel", &AwardGiven::DeactivateThisPanel);
}

void AwardGiven::Show(int amount) {
    amount_ = amount;
    if (engine::Text* text = AwardText.get()) text->text = "You are awarded with " + std::to_string(amount) + "Free Coins";
    sceneObject().SetActive(true);
    if (engine::Button* close = closeButton.get()) engine::PointerEvents::of(engine()).navigation().select(close);
}

void AwardGiven::Update() {
    engine::Button* close = closeButton.get();
    engine::MenuNavigation& navigation = engine::PointerEvents::of(engine()).navigation();
    if (close && navigation.selected() != close) navigation.select(close);
}

void AwardGiven::DeactivateThisPanel(engine::Ref<engine::SceneObject> panel) {
    amount_ = 0;
    // An empty handle, or one whose object is gone, falls back to hiding this component's own
    // object, so the panel still closes.
    if (engine::SceneObject* p = panel.get()) p->SetActive(false);
    else sceneObject().SetActive(false);
    if (AdsControl* ads = need(AdsControl::Instance, "AdsControl")) ads->AwardSuccess();
}

// Activity in the hierarchy decides, so a panel hidden by switching off a parent also reads 0.
int AwardGiven::shownAmount() const { return sceneObject().activeInHierarchy() ? amount_ : 0; }

}  // namespace game
