/*
 * Turns the engine's load progress into the figure shown to the player and repeats it each frame
 * until the load ends.
 */
#include "game/core/SceneLoading.hpp"

#include "engine/content/SceneManager.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Math.hpp"

namespace game {

float LoadingShare(float progress) { return engine::math::clamp(progress / 0.9f, 0.0f, 1.0f); }

// The cast drops the fraction: progress 0.89 reads "98%", and "100%" needs 0.9.
std::string LoadingText(float progress) { return std::to_string(static_cast<int>(LoadingShare(progress) * 100)) + "%"; }

engine::Routine LoadSceneWithProgress(engine::Engine& engine, std::string scene, engine::Ref<engine::Slider> slider,
                                      engine::Ref<engine::Text> progressText) {
    auto load = engine::SceneManager::of(engine).LoadSceneAsync(scene);
    if (!load) co_return;
    for (;;) {
        // Updated before the end is checked, so the last figure is shown too.
        if (auto* s = slider.get()) s->setValue(LoadingShare(load->progress));
        if (auto* t = progressText.get()) t->text = LoadingText(load->progress);
        if (load->isDone || load->failed) co_return;
        co_await engine::NextFrame{};
    }
}

}  // namespace game
