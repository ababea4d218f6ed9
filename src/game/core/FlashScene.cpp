#include "game/core/FlashScene.hpp"

#include "engine/content/SceneManager.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/TypeBuilder.hpp"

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
    auto load = engine::SceneManager::of(engine()).LoadSceneAsync(sceneLoad);
    if (!load) co_return;  // the scene manager has logged why
    // This object goes with the old scene when the switch happens, ending the routine.
    for (;;) {
        const float progress = engine::math::clamp(load->progress / 0.9f, 0.0f, 1.0f);
        if (auto* s = slider.get()) s->setValue(progress);
        if (auto* t = progressText.get()) t->text = std::to_string(static_cast<int>(progress * 100)) + "%";
        if (load->isDone) co_return;
        co_await engine::NextFrame{};
    }
}

}  // namespace game
