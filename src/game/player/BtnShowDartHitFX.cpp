/*
 * Answers a button click in two stages: the hit effect appears at once, and a named message goes
 * to the target after timeCallFunction seconds. Start hooks the click, OnClick spawns the effect
 * and sets the timer, and CallFunction runs when the timer ends. The stages are independent, so an
 * unset dartFX still lets the message go out.
 */
#include "game/player/BtnShowDartHitFX.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "engine/ui/Widget.hpp"
#include "game/common/WarnOnce.hpp"

namespace game {

DUSK_COMPONENT(BtnShowDartHitFX);

void BtnShowDartHitFX::Describe(engine::TypeBuilder& b) {
    b.field("dartFX", &BtnShowDartHitFX::dartFX)
        .field("targetScript", &BtnShowDartHitFX::targetScript)
        .field("timeCallFunction", &BtnShowDartHitFX::timeCallFunction)
        .field("functionCall", &BtnShowDartHitFX::functionCall)
        .op("OnClick", &BtnShowDartHitFX::OnClick)
        .op("CallFunction", &BtnShowDartHitFX::CallFunction);
}

void BtnShowDartHitFX::Start() {
    if (auto* button = GetComponent<engine::Button>()) button->onClick.addListener(*this, [this] { OnClick(); });
}

void BtnShowDartHitFX::OnClick() {
    if (const engine::SceneObject* fx = dartFX.get()) {
        engine::SceneObject& hit = engine().Instantiate(*fx, std::nullopt, std::nullopt, &sceneObject());
        // At the touch; without one (a keyboard submit) where the template puts it.
        if (const engine::PointerEventData* touch = engine::PointerEvents::of(engine()).current())
            if (auto* widget = hit.GetComponent<engine::Widget>()) widget->placeAt(touch->screenPosition);
    }
    // Cancelling first leaves one pending call however quick the presses: with a wait of 0.25 s,
    // clicks at 0 s and 0.1 s send a single message, at 0.35 s.
    CancelInvoke();
    Invoke("CallFunction", timeCallFunction);
}

void BtnShowDartHitFX::CallFunction() {
    if (engine::SceneObject* target = targetScript.get()) engine().SendMessage(*target, functionCall);
    else warnOnce("BtnShowDartHitFX on \"" + sceneObject().name + "\" has no targetScript; its " + functionCall + " goes nowhere");
}

void BtnShowDartHitFX::OnDisable() { CancelInvoke(); }

}  // namespace game
