/*
 * Adds the state of the interface to one JSON trace line. addMenuTrace passes the line through two
 * helpers, for the home menu and for the buttons on screen, and then adds the dialog and the comic
 * itself. It only reads the scene, and a part that is missing leaves its key out of the line.
 */
#include "game/ui/MenuTrace.hpp"

#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/input/PointerEvent.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/InterfaceLayout.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "game/core/MapControllerUI.hpp"
#include "game/ui/DialogManager.hpp"
#include "game/ui/MainMenuHomeScene.hpp"
#include "game/ui/StoryComic.hpp"

namespace game {
namespace {

void addMenu(engine::Engine& engine, nlohmann::json& line) {
    const MainMenuHomeScene* home = MainMenuHomeScene::Instance.get();
    if (!home) return;
    // Starts as an array so that a home scene with no open panel writes [] and not null.
    nlohmann::json panels = nlohmann::json::array();
    for (const auto* panel : {&home->StartMenu, &home->WorldsChoose, &home->LoadingScreen, &home->Shop, &home->Settings,
                              &home->finishGame, &home->exitPanel, &home->AskResetPanel, &home->noticePanel})
        if (const engine::SceneObject* p = panel->get(); p && p->activeInHierarchy()) panels.push_back(p->name);
    nlohmann::json menu = {{"panels", panels}};
    if (const MapControllerUI* map = engine.FindObjectOfType<MapControllerUI>()) menu["page"] = map->currentPos;
    const engine::Button* selected = engine::PointerEvents::of(engine).navigation().selected();
    // Null is written when nothing is selected, so the key is present whenever "menu" is.
    menu["selected"] = selected ? nlohmann::json(selected->sceneObject().name) : nlohmann::json();
    line["menu"] = std::move(menu);
}

void addButtons(engine::Engine& engine, nlohmann::json& line) {
    const engine::PointerEvents& events = engine::PointerEvents::of(engine);
    const engine::Vec2 screen = events.screenSize();
    const engine::InterfaceLayout layout = engine::InterfaceLayout::compute(engine, screen);
    nlohmann::json buttons = nlohmann::json::array();
    for (const auto& e : layout.entries()) {
        // Entries with no opacity are left out, as a player cannot see them.
        if (e.alpha <= 0) continue;
        const engine::Button* button = e.object->GetComponent<engine::Button>();
        if (!button || !button->isActiveAndEnabled()) continue;
        const engine::Vec2 centre{e.screen.x + e.screen.width / 2, e.screen.y + e.screen.height / 2};
        // Judged by the centre alone: a button half off the screen stays while its centre is
        // inside or exactly on the edge.
        if (centre.x < 0 || centre.y < 0 || centre.x > screen.x || centre.y > screen.y) continue;
        // Scales screen pixels to the reference size so that traces from different window sizes
        // compare. On a screen twice as wide as the reference, a centre at 400 is written as 200.
        const float x = centre.x * engine::kReferenceScreenSize.x / screen.x;
        const float y = centre.y * engine::kReferenceScreenSize.y / screen.y;
        buttons.push_back({{"name", e.object->name},
                           {"x", std::round(x)},
                           {"y", std::round(y)},
                           {"interactable", button->canInteract()}});
    }
    if (!buttons.empty()) line["buttons"] = std::move(buttons);
}

}  // namespace

void addMenuTrace(engine::Engine& engine, nlohmann::json& line) {
    addMenu(engine, line);
    addButtons(engine, line);
    if (const DialogManager* dialog = DialogManager::Instance.get())
        line["dialog"] = {{"working", dialog->isWorking}, {"line", dialog->shownLine()}, {"text", dialog->shownText()}};
    if (const StoryComic* comic = engine.FindObjectOfType<StoryComic>())
        line["story"] = {{"panel", comic->currentPanel()}, {"caption", comic->caption()}};
}

}  // namespace game
