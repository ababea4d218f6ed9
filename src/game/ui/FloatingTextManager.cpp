/*
 * Shows a message over a world position by taking a text object from the pool, putting it under
 * the menu's object, activating it and handing it the words, colour and position.
 */
#include "game/ui/FloatingTextManager.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/common/SpawnSystemHelper.hpp"
#include "game/common/WarnOnce.hpp"
#include "game/ui/FloatingText.hpp"
#include "game/ui/MenuManager.hpp"

namespace game {

DUSK_COMPONENT(FloatingTextManager);

void FloatingTextManager::Describe(engine::TypeBuilder& b) { b.field("FloatingText", &FloatingTextManager::FloatingText).pooled(); }

void FloatingTextManager::Awake() { Instance = this; }

void FloatingTextManager::ShowText(const FloatingTextParameter& para, engine::Vec2 ownerPosition) {
    if (!FloatingText) {
        engine::Log::error("Need place FloatingText to GameManage object");
        return;
    }
    // Looked up before the pool is asked, so no object is taken when there is no menu to hold it.
    MenuManager* menu = need(MenuManager::Instance, "MenuManager");
    if (!menu) return;
    engine::SceneObject* text = SpawnSystemHelper::GetNextObject(FloatingText, false).get();
    if (!text) return;  // the pool has said why
    // The member FloatingText hides the class of the same name here, so the type needs its game::
    // prefix.
    auto* floating = text->GetComponent<game::FloatingText>();
    if (!floating) {
        engine::Log::error("FloatingTextManager: the FloatingText template \"" + FloatingText->name + "\" has no FloatingText");
        return;
    }
    text->transform().setParent(&menu->sceneObject(), false);
    // Active first: a clone's first activation is when it finds its text widget.
    text->SetActive(true);
    // The offset is in world units: an owner at (4, 2) with the default offset (0, 1) gets its
    // text at (4, 3).
    floating->SetText(para.message, para.textColor, ownerPosition + para.localTextOffset);
}

}  // namespace game
