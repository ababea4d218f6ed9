#include "game/player/BtnDartUI.hpp"

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/ui/Button.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GlobalValue.hpp"
#include "game/player/Player.hpp"

namespace game {

DUSK_COMPONENT(BtnDartUI);

namespace {

constexpr engine::Color kAtLimit{0.9f, 0.2f, 0.2f, 1};

}  // namespace

void BtnDartUI::Describe(engine::TypeBuilder& b) {
    b.field("dartTxt", &BtnDartUI::dartTxt)
        .field("timeMakeNewDart", &BtnDartUI::timeMakeNewDart)
        .field("image", &BtnDartUI::image)
        .op("OnBtnPress", &BtnDartUI::OnBtnPress);
}

void BtnDartUI::Start() {
    coolDownCounter = timeMakeNewDart;  // an empty stock waits the full time for its first dart too
    // On the press, not the click: the throw answers the thumb at once, and the release (bound to
    // NoHoldingNormalBullet) then ends a held fire instead of preceding it.
    if (auto* button = GetComponent<engine::Button>()) button->onPress.addListener(*this, [this] { OnBtnPress(); });
}

void BtnDartUI::OnBtnPress() {
    const GameManager* level = GameManager::Instance.get();
    if (!level || level->State() != GameState::Playing) return;
    Player* player = level->Player();
    if (!player) return;
    player->isHoldNormalBullet = true;
    player->RangeAttack(false);
}

void BtnDartUI::Update() {
    int stock = GlobalValue::Bullets();
    if (engine::Text* txt = dartTxt.get()) {
        std::string count = std::to_string(stock);
        if (txt->text != count) txt->text = std::move(count);
        txt->color = stock == GlobalValue::getDartLimited() ? kAtLimit : engine::Color::white();
    }
    engine::Image* fill = image.get();
    if (stock <= 0) {
        isMaking = true;
        coolDownCounter -= engine().time.deltaTime;
        if (fill)
            fill->fillAmount =
                timeMakeNewDart > 0 ? engine::math::clamp01((timeMakeNewDart - coolDownCounter) / timeMakeNewDart) : 1.0f;
        if (coolDownCounter <= 0) {
            if (fill) fill->fillAmount = 1;
            GlobalValue::Bullets(engine::math::saturatingAdd(stock, 1));
        }
    } else {
        isMaking = false;
        if (fill) fill->fillAmount = 1;
        coolDownCounter = timeMakeNewDart;
    }
}

}  // namespace game
