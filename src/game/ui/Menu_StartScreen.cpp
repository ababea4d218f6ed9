/*
 * Fills two labels once, at Start, from the stored level number and attempt count.
 */
#include "game/ui/Menu_StartScreen.hpp"

#include "engine/core/TypeBuilder.hpp"
#include "game/core/GlobalValue.hpp"

namespace game {

DUSK_COMPONENT(Menu_StartScreen);

void Menu_StartScreen::Describe(engine::TypeBuilder& b) {
    b.field("attempts", &Menu_StartScreen::attempts).field("worldTxt", &Menu_StartScreen::worldTxt);
}

void Menu_StartScreen::Start() {
    // A levelPlaying of -1 marks a test run and blanks the attempts label; a value of 3 gives
    // "LEVEL: 3".
    const bool test = GlobalValue::levelPlaying == -1;
    if (engine::Text* world = worldTxt.get())
        world->text = test ? "TEST GAMEPLAY" : "LEVEL: " + std::to_string(GlobalValue::levelPlaying);
    if (engine::Text* count = attempts.get())
        count->text = test ? "" : "ATTEMPTS: " + std::to_string(GlobalValue::Attempt());
}

}  // namespace game
