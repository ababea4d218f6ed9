#pragma once
// Keyboard and gamepad focus for the menus: a panel that opens selects its first button.
namespace engine {
class SceneObject;
}

namespace game {

// Selects the first button (reading order) of `panel` that a player could press now.
void SelectFirstButton(engine::SceneObject& panel);

// Opens the shared not-enough-coins panel with its button selected.
void ShowNotEnoughCoins();

}  // namespace game
