// What --check-content asks of the on-screen buttons' effects: a press highlight has an animation
// with the bool "holding" to light; a dart-effect button reaches its target's operation, and its
// scene's effect calls Hit from its animation (without it the effect never ends and the button
// stays dead); a dart-hit button reaches its target's operation.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/content/ContentRules.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "game/player/BtnPressFX.hpp"
#include "game/player/BtnShowDartHitFX.hpp"
#include "game/player/DartButtonManager.hpp"
#include "game/player/DartButtonUI.hpp"
#include "game/player/DartChooseUiFx.hpp"

namespace game {
namespace {

using Errors = std::vector<std::string>;

// Searches what the components' types have registered, so a method counts only once it is listed
// as an operation in Describe. One component having it is enough.
bool hasOperation(const engine::SceneObject& o, std::string_view operation) {
    for (const auto& c : o.components())
        if (c->type().findOperation(operation)) return true;
    return false;
}

// Name and type must both match: a float parameter called "holding" does not count.
bool hasBool(const engine::AnimatorController& controller, std::string_view name) {
    for (const auto& p : controller.parameters())
        if (p.name == name && p.type == engine::AnimatorParameterType::Bool) return true;
    return false;
}

// Adds at most one error: either the reference is empty, or no component on the target has the
// operation. For a button whose functionCall is "Play", the target passes as soon as one of its
// components registers "Play".
void reaches(const engine::ContentUnit& unit, const engine::Component& c, const char* field,
             const engine::SceneObject* target, const std::string& operation, Errors& errors) {
    if (!target) errors.push_back(unit.where(c) + "." + field + " names no object");
    else if (!hasOperation(*target, operation))
        errors.push_back(unit.where(c) + ": \"" + target->name + "\" has no operation \"" + operation + "\"");
}

// Appends to errors and carries on, so one run reports the problems of all the buttons in the unit
// instead of stopping at the first.
void controlsRules(const engine::ContentUnit& unit, Errors& errors) {
    for (const BtnPressFX* fx : unit.all<BtnPressFX>()) {
        // The same fallback as BtnPressFX::Awake, so a button that leaves btnAnim unset passes
        // when Awake could fill it. Change the two together.
        const engine::Animator* animator = fx->btnAnim ? fx->btnAnim.get() : fx->GetComponent<engine::Animator>();
        const engine::AnimatorController* controller = animator ? animator->controller.get() : nullptr;
        if (!controller)
            errors.push_back(unit.where(*fx) + ": no animation to light (btnAnim is unset and its object has no Animator with a controller)");
        else if (!hasBool(*controller, "holding"))
            errors.push_back(unit.where(*fx) + ": the controller \"" + controller->name() + "\" has no bool \"holding\"");
    }
    for (const BtnShowDartHitFX* button : unit.all<BtnShowDartHitFX>())
        reaches(unit, *button, "targetScript", button->targetScript.get(), button->functionCall, errors);

    const auto buttons = unit.all<DartButtonUI>();
    for (const DartButtonUI* button : buttons) reaches(unit, *button, "target", button->target.get(), button->message, errors);
    const auto managers = unit.all<DartButtonManager>();
    // Reported once, against the first button, however many there are. A unit without dart buttons
    // needs no manager.
    if (!buttons.empty() && managers.empty())
        errors.push_back(unit.where(*buttons.front()) + ": its scene has no DartButtonManager to play the effect");
    for (const DartButtonManager* manager : managers) {
        const engine::SceneObject* fx = manager->dartUiFx.get();
        // Null is handed down through these lookups, so an unset dartUiFx ends in the first error
        // below. The second error can read fx->name because a non-null effect means fx was
        // non-null too.
        const DartChooseUiFx* effect = fx ? fx->GetComponent<DartChooseUiFx>() : nullptr;
        const engine::Animator* animator = fx ? fx->GetComponent<engine::Animator>() : nullptr;
        const engine::AnimatorController* controller = animator ? animator->controller.get() : nullptr;
        // The missing effect is tested first, so a template with neither effect nor animation
        // gives one error and not two.
        if (!effect) errors.push_back(unit.where(*manager) + ".dartUiFx must be a template with a DartChooseUiFx");
        else if (!controller || !controller->callsOperation("Hit"))
            errors.push_back(unit.where(*manager) + ": the animation of \"" + fx->name +
                             "\" never calls Hit, so its effect never ends and the buttons wait for ever");
    }
}

// controlsRules is local to this file, so this registration is the only way it gets run.
DUSK_CONTENT_RULE("on-screen controls", controlsRules);

}  // namespace
}  // namespace game
