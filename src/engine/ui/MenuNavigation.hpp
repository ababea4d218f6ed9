#pragma once
// Keyboard and gamepad use of menus: Up/Down/Left/Right move the selection to the nearest navigable,
// interactable, visible button that way (the first press selects the top-left one), and Return or
// Space clicks the selected button. Nothing is selected until a direction is pressed.
#include "engine/core/Ref.hpp"

namespace engine {

class Button;
class Input;
class InterfaceLayout;

class MenuNavigation {
public:
    // Whether this frame's keys ask anything of the navigation (so the layout is only built then).
    static bool triggered(const Input& input);
    void update(const Input& input, const InterfaceLayout& layout);

    Button* selected() const;
    void select(Button* button);

private:
    Ref<Button> selected_;
};

}  // namespace engine
