/*
 * Mirrors the stored count of god powers on screen and spends one on request. Update polls the
 * stock every frame, so a change made anywhere else shows up without a notification; the key and
 * the button both go through Active.
 */
#include "game/player/GodActiveUI.hpp"

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/input/Input.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GlobalValue.hpp"
#include "game/core/KeyBindings.hpp"
#include "game/player/Player.hpp"

namespace game {

DUSK_COMPONENT(GodActiveUI);

void GodActiveUI::Describe(engine::TypeBuilder& b) {
    b.field("godLeftTxt", &GodActiveUI::godLeftTxt).field("godBtn", &GodActiveUI::godBtn).op("Active", &GodActiveUI::Active);
}

void GodActiveUI::Update() {
    int stock = GlobalValue::storeGod();
    // Written only on a change, as is the text below, so an unchanged stock does not touch the
    // widgets each frame.
    if (engine::SceneObject* button = godBtn.get(); button && button->activeSelf() != (stock > 0)) button->SetActive(stock > 0);
    if (engine::Text* txt = godLeftTxt.get()) {
        std::string count = std::to_string(stock);
        if (txt->text != count) txt->text = std::move(count);
    }
    const KeyBindings* keys = KeyBindings::current();
    if (stock > 0 && keys && keys->keyGod != engine::Key::None && engine::Input::of(engine()).getKeyDown(keys->keyGod))
        Active();
}

// Tests the stock itself because the button reaches it without the check Update makes for the key.
// The power is taken before god mode starts.
void GodActiveUI::Active() {
    const GameManager* level = GameManager::Instance.get();
    Player* player = level ? level->Player() : nullptr;
    // Not spent on a character that could not use it.
    if (!player || player->GodMode || !player->isPlaying || GlobalValue::storeGod() <= 0) return;
    GlobalValue::storeGod(GlobalValue::storeGod() - 1);
    player->InitGodmode();
}

}  // namespace game
