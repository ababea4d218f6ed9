/*
 * Show and Hide put the group at the opposite end of its range and then start a fade to the goal,
 * so each runs its full course whatever was on screen before. The image holds the colour and the
 * group holds the transparency, and fades change only the group.
 */
#include "game/camera/BlackScreenUI.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/camera/MMFade.hpp"

namespace game {

DUSK_COMPONENT(BlackScreenUI);

void BlackScreenUI::Describe(engine::TypeBuilder& b) {
    // Show has two overloads, so the cast selects the one that takes only a time; the bare name
    // would be ambiguous.
    b.field("canvas", &BlackScreenUI::canvas)
        .field("image", &BlackScreenUI::image)
        .op("Show", static_cast<void (BlackScreenUI::*)(float)>(&BlackScreenUI::Show))
        .op("Hide", &BlackScreenUI::Hide);
}

// Before anything can ask for it: the level finish may come in the first frames.
void BlackScreenUI::Awake() {
    instance = this;
    // References set in the scene are kept; the search through the children only fills the gaps.
    if (!canvas) canvas = sceneObject().GetComponentInChildren<engine::WidgetGroup>();
    if (!image) image = sceneObject().GetComponentInChildren<engine::Image>();
    if (engine::WidgetGroup* group = canvas.get()) group->alpha = 0;
}

void BlackScreenUI::Show(float timer) { Show(timer, engine::Color::black()); }

void BlackScreenUI::Show(float timer, engine::Color color) {
    // The colour remains after the fade, so a following Hide clears from the colour of the last
    // Show.
    if (engine::Image* i = image.get()) i->color = color;
    if (engine::WidgetGroup* group = canvas.get()) group->alpha = 0;
    StartRoutine(MMFade::FadeCanvasGroup(canvas, timer, 1));
}

void BlackScreenUI::Hide(float timer) {
    // The overlay jumps to fully covered first, so Hide also works as an opening fade with no Show
    // before it.
    if (engine::WidgetGroup* group = canvas.get()) group->alpha = 1;
    StartRoutine(MMFade::FadeCanvasGroup(canvas, timer, 0));
}

}  // namespace game
