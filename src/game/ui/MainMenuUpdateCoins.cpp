/*
 * Copies the saved coin balance into its label on every frame, so spending shows without a call
 * from the shop rows.
 */
#include "game/ui/MainMenuUpdateCoins.hpp"

#include "engine/core/TypeBuilder.hpp"
#include "game/core/GlobalValue.hpp"

namespace game {

DUSK_COMPONENT(MainMenuUpdateCoins);

void MainMenuUpdateCoins::Describe(engine::TypeBuilder& b) { b.field("coins", &MainMenuUpdateCoins::coins); }

void MainMenuUpdateCoins::Update() {
    if (engine::Text* t = coins.get()) t->text = std::to_string(GlobalValue::SavedCoins());
}

}  // namespace game
