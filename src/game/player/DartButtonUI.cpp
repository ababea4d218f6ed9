/*
 * Turns a click into a delayed message: OnClick asks the manager for an effect and subscribes
 * CallFunction, which sends the message once the manager invokes its list.
 */
#include "game/player/DartButtonUI.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Widget.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "game/common/WarnOnce.hpp"
#include "game/player/DartButtonManager.hpp"

namespace game {

DUSK_COMPONENT(DartButtonUI);

void DartButtonUI::Describe(engine::TypeBuilder& b) {
    b.field("target", &DartButtonUI::target)
        .field("message", &DartButtonUI::message)
        .field("setValue", &DartButtonUI::setValue)
        .op("OnClick", &DartButtonUI::OnClick)
        .op("CallFunction", &DartButtonUI::CallFunction);
}

void DartButtonUI::Start() {
    if (auto* button = GetComponent<engine::Button>()) button->onClick.addListener(*this, [this] { OnClick(); });
}

void DartButtonUI::OnClick() {
    DartButtonManager* manager = need(DartButtonManager::Instance, "DartButtonManager");
    if (!manager) return;
    // Without a touch (a keyboard submit) the effect plays over the button.
    engine::Vec2 centre = engine::kReferenceScreenSize * 0.5f;
    if (const auto* widget = GetComponent<engine::Widget>()) {
        // Rescales the button's centre from real screen pixels to reference pixels, the unit
        // SpawnDartFX expects: a centre at a quarter of the screen's width lands at a quarter of
        // the reference width.
        engine::Rect r = widget->screenRect();
        engine::Vec2 screen = engine::PointerEvents::of(engine()).screenSize();
        centre = {(r.x + r.width / 2) * engine::kReferenceScreenSize.x / screen.x,
                  (r.y + r.height / 2) * engine::kReferenceScreenSize.y / screen.y};
    }
    // Subscribing depends on the effect having started, so a second click while one runs adds no
    // second message.
    if (manager->SpawnDartFX(centre)) DartButtonManager::ActionButton.add(*this, [this] { CallFunction(); });
}

void DartButtonUI::CallFunction() {
    // Unsubscribing first keeps a later effect from sending this message again. It is allowed in
    // mid-run because invoke calls its own copy of the callback.
    DartButtonManager::ActionButton.remove(*this);
    if (engine::SceneObject* to = target.get()) engine().SendMessage(*to, message, setValue);
    else warnOnce("DartButtonUI on \"" + sceneObject().name + "\" has no target; its " + message + " goes nowhere");
}

}  // namespace game
