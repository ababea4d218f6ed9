/*
 * Runs a dash button with a cool-down, pressed through its operation or the keyDogge key.
 * OnBtnPress closes allowWork and loads coolDownCounter; Update counts that down, reopens
 * allowWork, and then refreshes the fill, the group and canUse. A press counts only while canUse
 * and allowWork both hold, so presses during the cool-down are ignored.
 */
#include "game/player/CooldownBtn.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/input/Input.hpp"
#include "game/common/WarnOnce.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GlobalValue.hpp"
#include "game/core/KeyBindings.hpp"
#include "game/player/Player.hpp"

namespace game {

DUSK_COMPONENT(CooldownBtn);

void CooldownBtn::Describe(engine::TypeBuilder& b) {
    b.field("coolDown", &CooldownBtn::coolDown)
        .field("image", &CooldownBtn::image)
        .field("btn", &CooldownBtn::btn)
        .field("canvasGroup", &CooldownBtn::canvasGroup)
        .op("OnBtnPress", &CooldownBtn::OnBtnPress);
}

void CooldownBtn::Start() {
    if (!image) image = GetComponent<engine::Image>();
    if (!btn) btn = GetComponent<engine::Button>();
    if (!canvasGroup) canvasGroup = GetComponent<engine::WidgetGroup>();
    reduceTime = GlobalValue::UpgradeItemPower("doggeRecharge");
    // Shortened in place, once: a coolDown of 5 with a reduction of 2 is 3 from here on.
    coolDown -= reduceTime;
}

void CooldownBtn::OnBtnPress() {
    if (!canUse || !allowWork) return;
    allowWork = false;
    // Loading the full wait empties the fill: with a coolDown of 4 it starts at (4 - 4) / 4 = 0
    // and shows 0.75 when 1 second is left.
    coolDownCounter = coolDown;
    if (const GameManager* level = need(GameManager::Instance, "GameManager"))
        if (Player* player = level->Player()) player->Dogge(false);
}

void CooldownBtn::Update() {
    float dt = engine().time.deltaTime;
    if (allowWork) {
        holdCounter -= dt;
    } else {
        coolDownCounter -= dt;
        if (coolDownCounter <= 0) allowWork = true;
    }
    if (allowWork) {
        const KeyBindings* keys = KeyBindings::current();
        if (keys && keys->keyDogge != engine::Key::None && engine::Input::of(engine()).getKeyDown(keys->keyDogge))
            OnBtnPress();
    }
    // A cool-down upgraded to nothing (or less) shows the button full.
    if (engine::Image* fill = image.get())
        fill->fillAmount = coolDown > 0 ? engine::math::clamp01((coolDown - coolDownCounter) / coolDown) : 1.0f;
    bool interactable = coolDownCounter <= 0;
    engine::WidgetGroup* group = canvasGroup.get();
    if (group) group->interactable = interactable;
    // The key goes through OnBtnPress as well, so a group that does not block input turns off the
    // keyboard too.
    canUse = interactable && (!group || group->blocksInput);
}

void CooldownBtn::OnDisable() {
    // Hidden at a death: the dash is ready after the continue.
    const GameManager* level = GameManager::Instance.get();
    // Clearing the counter is enough, as the next Update finds it at or below zero and reopens
    // allowWork. Hiding the button in other states keeps the remaining wait.
    if (level && (level->State() == GameState::Waiting || level->State() == GameState::Dead)) coolDownCounter = 0;
}

}  // namespace game
