#include "game/core/SceneLoading.hpp"

#include "engine/content/SceneManager.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Math.hpp"

namespace game {

engine::Routine LoadSceneWithProgress(engine::Engine& engine, std::string scene, engine::Ref<engine::Slider> slider,
                                      engine::Ref<engine::Text> progressText) {
    auto load = engine::SceneManager::of(engine).LoadSceneAsync(scene);
    if (!load) co_return;
    for (;;) {
        const float progress = engine::math::clamp(load->progress / 0.9f, 0.0f, 1.0f);
        if (auto* s = slider.get()) s->setValue(progress);
        if (auto* t = progressText.get()) t->text = std::to_string(static_cast<int>(progress * 100)) + "%";
        if (load->isDone || load->failed) co_return;
        co_await engine::NextFrame{};
    }
}

}  // namespace game
