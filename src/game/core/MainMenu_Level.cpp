/*
 * Sets up one level button from the saved progress, then starts its level when pressed. Start
 * compares levelNumber with the highest unlocked level once, so a change in progress shows only
 * after the scene is loaded again. LoadScene passes the chosen number on through
 * GlobalValue::levelPlaying and leaves the loading itself to the home scene.
 */
#include "game/core/MainMenu_Level.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/content/Resources.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/ui/Button.hpp"
#include "game/common/WarnOnce.hpp"
#include "game/core/GlobalValue.hpp"
#include "game/core/LevelManager.hpp"
#include "game/ui/MainMenuHomeScene.hpp"

namespace game {

DUSK_COMPONENT(MainMenu_Level);

namespace {
void setShown(const MainMenu_Level::Look& look, bool shown) {
    if (engine::SceneObject* o = look.get()) o->SetActive(shown);
}
}  // namespace

void MainMenu_Level::Describe(engine::TypeBuilder& b) {
    b.field("loadSceneManual", &MainMenu_Level::loadSceneManual)
        .field("loadSceneManualName", &MainMenu_Level::loadSceneManualName)
        .field("levelNumber", &MainMenu_Level::levelNumber)
        .field("imgLock", &MainMenu_Level::imgLock)
        .field("imgOpen", &MainMenu_Level::imgOpen)
        .field("imgPass", &MainMenu_Level::imgPass)
        .field("TextLevel", &MainMenu_Level::TextLevel)
        .field("disableStarGroup", &MainMenu_Level::disableStarGroup)
        .field("StarGroup", &MainMenu_Level::StarGroup)
        .field("Star1", &MainMenu_Level::Star1)
        .field("Star2", &MainMenu_Level::Star2)
        .field("Star3", &MainMenu_Level::Star3)
        .op("LoadScene", &MainMenu_Level::LoadScene);
}

void MainMenu_Level::Start() {
    // All three looks go dark first, so the branches below need only light the one that applies.
    // With 5 as the highest level, button 3 shows imgPass, 5 shows imgOpen and 6 shows imgLock.
    for (const Look* look : {&imgLock, &imgOpen, &imgPass}) setShown(*look, false);
    const int highest = GlobalValue::LevelHighest();
    // Only the newest unlocked level animates.
    if (auto* anim = GetComponent<engine::Animator>()) anim->setEnabled(levelNumber == highest);
    if (auto* button = GetComponent<engine::Button>()) button->interactable = levelNumber <= highest;
    // The label is optional; without one, both branches skip the text.
    engine::SceneObject* text = TextLevel ? &TextLevel->sceneObject() : nullptr;
    if (levelNumber > highest) {
        if (text) text->SetActive(false);
        setShown(imgLock, true);
        setShown(StarGroup, false);
    } else {
        if (text) text->SetActive(true);
        if (engine::Text* t = TextLevel.get()) t->text = std::to_string(levelNumber);
        setShown(StarGroup, !disableStarGroup);
        setShown(imgOpen, levelNumber == highest);
        setShown(imgPass, levelNumber < highest);
    }
    bool anyStar = false;
    const Look* stars[] = {&Star1, &Star2, &Star3};
    for (int i = 0; i < 3; ++i) {
        // Scrolls are numbered from 1, so Star1 at index 0 asks for scroll 1.
        const bool collected = GlobalValue::IsScrollLevelAte(levelNumber, i + 1);
        setShown(*stars[i], collected);
        anyStar = anyStar || collected;
    }
    // Has the last word on the group unless it is disabled: it replaces what either branch set, so
    // a level with no collected scroll shows no star group.
    if (!disableStarGroup) setShown(StarGroup, anyStar);
}

void MainMenu_Level::LoadScene() {
    MainMenuHomeScene* home = need(MainMenuHomeScene::Instance, "MainMenuHomeScene");
    if (!home || home->isLoading()) return;
    const std::string map = LevelManager::LevelMapPath(levelNumber);
    // Checked before levelPlaying is written, so a refused press leaves the earlier value in
    // place.
    if (!engine::Resources::resolve(map)) {
        home->ShowNotice("\"" + map + "\" is not in this build yet");
        return;
    }
    // Written before the load is requested, so the number is already set when the next scene
    // starts.
    GlobalValue::levelPlaying = levelNumber;
    home->LoadScene(loadSceneManual ? loadSceneManualName : "Playing");
}

}  // namespace game
