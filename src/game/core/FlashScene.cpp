/*
 * Start launches a routine with two steps in strict order: the scene load is not requested until
 * the delay has passed. The slider and text are handed on to the loading routine, which this one
 * awaits.
 */
#include "game/core/FlashScene.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/core/SceneLoading.hpp"

namespace game {

DUSK_COMPONENT(FlashScene);

void FlashScene::Describe(engine::TypeBuilder& b) {
    b.field("sceneLoad", &FlashScene::sceneLoad)
        .field("delay", &FlashScene::delay)
        .field("slider", &FlashScene::slider)
        .field("progressText", &FlashScene::progressText);
}

void FlashScene::Start() { StartRoutine(LoadCo()); }

engine::Routine FlashScene::LoadCo() {
    co_await engine::WaitSeconds{delay};
    co_await LoadSceneWithProgress(engine(), sceneLoad, slider, progressText);
}

}  // namespace game
