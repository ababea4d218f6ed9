#include "game/ui/MenuManager.hpp"

#include <algorithm>

#include "engine/anim/Animator.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/common/WarnOnce.hpp"
#include "game/core/GameManager.hpp"

namespace game {

DUSK_COMPONENT(MenuManager);

namespace {
constexpr float kStartDelay = 2;
constexpr float kStartAnimation = 0.5f;
}  // namespace

void MenuManager::Describe(engine::TypeBuilder& b) {
    b.field("Startmenu", &MenuManager::Startmenu).field("GUI", &MenuManager::GUI).field("Loading", &MenuManager::Loading);
}

void MenuManager::Awake() { Instance = this; }

void MenuManager::Start() {
    if (engine::SceneObject* start = Startmenu.get()) start->SetActive(true);
    for (const auto* panel : {&GUI, &Loading})
        if (engine::SceneObject* p = panel->get()) p->SetActive(false);
    StartRoutine(StartGame(kStartDelay));
}

engine::Routine MenuManager::StartGame(float time) {
    co_await engine::WaitSeconds{std::max(time - kStartAnimation, 0.0f)};
    if (engine::SceneObject* start = Startmenu.get())
        if (auto* anim = start->GetComponent<engine::Animator>()) anim->SetTrigger("play");
    co_await engine::WaitSeconds{kStartAnimation};
    if (engine::SceneObject* start = Startmenu.get()) start->SetActive(false);
    GameManager* game = need(GameManager::Instance, "GameManager");
    if (engine::SceneObject* gui = GUI.get(); gui && !(game && game->hideGUI)) gui->SetActive(true);
    if (game) game->StartGame();
}

}  // namespace game
