/*
 * Toggles one referenced page object through two registered operations, and hides it at start even
 * if the scene has it active. An unset Helper makes them do nothing.
 */
#include "game/core/MainMenuHelper.hpp"

#include "engine/core/TypeBuilder.hpp"
#include "game/ui/MenuSelect.hpp"

namespace game {

DUSK_COMPONENT(MainMenuHelper);

void MainMenuHelper::Describe(engine::TypeBuilder& b) {
    b.field("Helper", &MainMenuHelper::Helper).op("ShowHelper", &MainMenuHelper::ShowHelper).op("HideHelper", &MainMenuHelper::HideHelper);
}

void MainMenuHelper::Start() { HideHelper(); }

void MainMenuHelper::ShowHelper() {
    if (engine::SceneObject* helper = Helper.get()) {
        helper->SetActive(true);
        // Runs only after the page has been made active.
        SelectFirstButton(*helper);
    }
}

void MainMenuHelper::HideHelper() {
    if (engine::SceneObject* helper = Helper.get()) helper->SetActive(false);
}

}  // namespace game
