/*
 * Compares the world reached with this button's number once, at start.
 */
#include "game/core/MainMenu_World.hpp"

#include "engine/core/TypeBuilder.hpp"
#include "engine/ui/Button.hpp"
#include "game/core/GlobalValue.hpp"

namespace game {

DUSK_COMPONENT(MainMenu_World);

void MainMenu_World::Describe(engine::TypeBuilder& b) {
    b.field("worldNumber", &MainMenu_World::worldNumber).field("Locked", &MainMenu_World::Locked);
}

void MainMenu_World::Start() {
    // The reached world itself is open: with world 2 reached, button 2 can be pressed and button 3
    // is locked.
    const bool locked = GlobalValue::ReachedWorld() < worldNumber;
    if (engine::SceneObject* lock = Locked.get()) lock->SetActive(locked);
    if (auto* button = GetComponent<engine::Button>()) button->interactable = !locked;
}

}  // namespace game
