/*
 * Asks the home scene to load sceneName, and does nothing while there is no home scene or a load
 * is pending.
 */
#include "game/core/OpenScene.hpp"

#include "engine/core/TypeBuilder.hpp"
#include "game/common/WarnOnce.hpp"
#include "game/core/GlobalValue.hpp"
#include "game/ui/MainMenuHomeScene.hpp"

namespace game {

DUSK_COMPONENT(OpenScene);

void OpenScene::Describe(engine::TypeBuilder& b) {
    b.field("sceneName", &OpenScene::sceneName).op("Open", &OpenScene::Open);
}

void OpenScene::Open() {
    MainMenuHomeScene* home = need(MainMenuHomeScene::Instance, "MainMenuHomeScene");
    if (!home || home->isLoading()) return;
    // -1 replaces the number a level button may have left there.
    GlobalValue::levelPlaying = -1;
    home->LoadScene(sceneName);
}

}  // namespace game
