#include <SDL.h>
#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "engine/ui/WidgetGroup.hpp"

namespace uitest {
namespace {

// A 2x2 menu (Play Shop / Maps Quit) and a game control that menus skip.
class MenuKeys : public UiFixture {
protected:
    MenuKeys() {
        for (auto [name, x, y] : {std::tuple{"Play", 500.0f, 400.0f}, {"Shop", 780.0f, 400.0f}, {"Maps", 500.0f, 250.0f},
                                  {"Quit", 780.0f, 250.0f}}) {
            Button& b = button(*root, name, {x, y});
            watch(b);
        }
        Button& jump = button(*root, "Jump", {1200, 60});
        jump.navigable = false;
        watch(jump);
    }
    std::string selected() {
        Button* b = PointerEvents::of(engine).navigation().selected();
        return b ? b->sceneObject().name : "none";
    }
    void press(Key key) {
        input().queueKey(key, true);
        input().queueKey(key, false);
        frames(1);
    }
};

TEST_F(MenuKeys, ArrowsMoveTheSelectionAndReturnOrSpaceClickIt) {
    press(Key::Space);  // nothing selected yet: nothing happens
    EXPECT_EQ(selected(), "none");
    struct Step {
        Key key;
        const char* selected;
    };
    for (const Step& s : {Step{Key::Down, "Play"},  // the first press selects the top-left button
                          Step{Key::Right, "Shop"}, Step{Key::Right, "Shop"},  // nothing further right but Jump, which menus skip
                          Step{Key::Down, "Quit"}, Step{Key::Left, "Maps"}, Step{Key::Up, "Play"}, Step{Key::Up, "Play"}}) {
        press(s.key);
        EXPECT_EQ(selected(), s.selected) << keyName(s.key);
    }
    EXPECT_EQ(events, std::vector<std::string>{});
    press(Key::Return);
    press(Key::Space);
    EXPECT_EQ(events, (std::vector<std::string>{"Play click", "Play click"}));
}

TEST_F(MenuKeys, ButtonsThatCannotBeUsedAreSkippedAndDropTheSelection) {
    press(Key::Down);
    ASSERT_EQ(selected(), "Play");
    root->findChild("Shop")->GetComponent<Button>()->interactable = false;
    press(Key::Right);
    EXPECT_EQ(selected(), "Quit");  // Shop is skipped: the next button that way is lower down

    // Hidden by a group's alpha: not clickable from the keyboard, and the selection starts over.
    auto* group = root->findChild("Quit")->AddComponent<WidgetGroup>();
    group->alpha = 0;
    press(Key::Return);
    EXPECT_EQ(events, std::vector<std::string>{});
    press(Key::Left);
    EXPECT_EQ(selected(), "Play");
}

TEST_F(MenuKeys, GamepadButtonsNavigateThroughTheSameKeys) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_DOWN;
    input().handleSdlEvent(e);
    frames(1);
    EXPECT_EQ(selected(), "Play");
    e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    input().handleSdlEvent(e);
    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"Play click"}));
}

}  // namespace
}  // namespace uitest
