#pragma once
// Keyboard and gamepad use of menus: Up/Down/Left/Right move the selection to the nearest navigable,
// interactable, visible button that way (the first press selects the top-left one), and Return or
// Space clicks the selected button. Nothing is selected until a direction is pressed, or until a
// panel that opens selects its first button. Only a button a pointer could press is a candidate:
// its centre is on the screen and not covered by anything drawn over it (a modal panel).
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {

class Button;
class SceneObject;
class Input;
class InterfaceLayout;

class MenuNavigation {
public:
    // Whether this frame's keys ask anything of the navigation (so the layout is only built then).
    static bool triggered(const Input& input);
    void update(const Input& input, const InterfaceLayout& layout, Vec2 screenSize);

    Button* selected() const;
    void select(Button* button);
    // Selects the first candidate (reading order) at or under `panel`; none when it has none.
    void selectFirstIn(const InterfaceLayout& layout, Vec2 screenSize, const SceneObject& panel);

    struct Candidate {
        Button* button;
        Vec2 centre;
        Rect screen;
    };

private:
    // Fills candidates_, which is kept so a key press allocates nothing.
    void listCandidates(const InterfaceLayout& layout, Vec2 screenSize, const SceneObject* under = nullptr);

    Ref<Button> selected_;
    std::vector<Candidate> candidates_;
};

}  // namespace engine
