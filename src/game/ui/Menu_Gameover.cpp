/*
 * Writes the stored attempt count into its label whenever the component is enabled, and passes a
 * retry on to the game manager's ResetLevel. Without a label or a manager, that step does nothing.
 */
#include "game/ui/Menu_Gameover.hpp"

#include "engine/core/TypeBuilder.hpp"
#include "game/common/WarnOnce.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GlobalValue.hpp"

namespace game {

DUSK_COMPONENT(Menu_Gameover);

void Menu_Gameover::Describe(engine::TypeBuilder& b) {
    b.field("attemptTxt", &Menu_Gameover::attemptTxt).op("TryAgain", &Menu_Gameover::TryAgain);
}

void Menu_Gameover::OnEnable() {
    if (engine::Text* text = attemptTxt.get()) text->text = "Attempt: " + std::to_string(GlobalValue::Attempt());
}

void Menu_Gameover::TryAgain() {
    if (GameManager* game = need(GameManager::Instance, "GameManager")) game->ResetLevel();
}

}  // namespace game
