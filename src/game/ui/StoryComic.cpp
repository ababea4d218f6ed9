/*
 * Plays a list of comic panels in one routine and then loads the next scene. Start launches
 * PlayCo, which takes each panel's caption, trigger, sound and duration from sceneDatas. The
 * natural end and Skip both finish in loadNext, where the loading_ flag lets only the first caller
 * start a load.
 */
#include "game/ui/StoryComic.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/input/Input.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/camera/BlackScreenUI.hpp"
#include "game/core/SceneLoading.hpp"
#include "game/ui/TextTyper.hpp"

namespace game {

DUSK_COMPONENT(StoryComic);

namespace {
constexpr float kFadeOut = 2;
}

void StoryComic::Describe(engine::TypeBuilder& b) {
    b.field("anim", &StoryComic::anim)
        .field("textTyper", &StoryComic::textTyper)
        .field("textObj", &StoryComic::textObj)
        .field("animNextScene", &StoryComic::animNextScene)
        .field("delay", &StoryComic::delay)
        .field("nextSceneName", &StoryComic::nextSceneName)
        .field("LoadingObj", &StoryComic::LoadingObj)
        .field("backgroundMusic", &StoryComic::backgroundMusic)
        .field("sceneDatas", &StoryComic::sceneDatas)
        .field("slider", &StoryComic::slider)
        .field("progressText", &StoryComic::progressText)
        .op("Skip", &StoryComic::Skip);
}

void StoryComic::Start() {
    if (sceneDatas.empty()) engine::Log::error("StoryComic \"" + sceneObject().name + "\": no panels (sceneDatas is empty)");
    // The handle is kept so that Skip can stop the panels part-way through.
    playing_ = StartRoutine(PlayCo());
}

void StoryComic::Update() {
    if (engine::Input::of(engine()).backDown()) Skip();
}

engine::Routine StoryComic::PlayCo() {
    SoundManager::PlayMusic(backgroundMusic, 0.8f);
    if (engine::SceneObject* caption = textObj.get()) caption->SetActive(false);
    if (engine::SceneObject* loading = LoadingObj.get()) loading->SetActive(false);
    // The caption stays hidden during this opening delay. With a delay of 1, three panels of 4
    // seconds and the 2 second fade, the load starts after about 15 seconds.
    co_await engine::WaitSeconds{delay};
    if (engine::SceneObject* caption = textObj.get()) caption->SetActive(true);
    for (size_t i = 0; i < sceneDatas.size(); ++i) {
        panel_ = static_cast<int>(i);
        const SceneData& data = sceneDatas[i];
        // Reset cuts off a caption still being typed, so a short panel never mixes its words with
        // the next one's.
        if (TextTyper* typer = textTyper.get()) typer->Reset(data.message);
        if (engine::Animator* a = anim.get()) a->SetTrigger(animNextScene);
        SoundManager::PlaySfx(data.sound);
        // Nothing in this routine resumes the music, so the pause carries over to later panels.
        if (data.stopBackgroundMusic)
            if (SoundManager* sound = SoundManager::Instance.get()) sound->PauseMusic(true);
        if (engine::SceneObject* shown = data.activeObj.get()) shown->SetActive(true);
        co_await engine::WaitSeconds{data.sceneLengthTime};
    }
    // The fade and its wait go together; without a black screen the load follows the last panel
    // directly.
    if (BlackScreenUI* black = BlackScreenUI::instance.get()) {
        black->Show(kFadeOut);
        co_await engine::WaitSeconds{kFadeOut};
    }
    loadNext();
}

void StoryComic::Skip() {
    if (loading_) return;
    // The panels must stop before the load begins, or they would go on changing captions and
    // playing sounds behind the loading display.
    StopRoutine(playing_);
    loadNext();
}

void StoryComic::loadNext() {
    if (loading_) return;
    // Set before the load routine starts, and not cleared here, so later presses return early.
    loading_ = true;
    if (engine::SceneObject* loading = LoadingObj.get()) loading->SetActive(true);
    StartRoutine(LoadSceneWithProgress(engine(), nextSceneName, slider, progressText));
}

std::string StoryComic::caption() const {
    const TextTyper* typer = textTyper.get();
    const engine::Text* text = typer ? typer->text.get() : nullptr;
    return text ? text->text : std::string();
}

}  // namespace game
