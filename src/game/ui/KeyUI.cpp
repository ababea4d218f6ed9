/*
 * Drives the key icon through animator parameters: Get raises "get", OnEnable sets "got" from the
 * level's key state, and Used fires "use".
 */
#include "game/ui/KeyUI.hpp"

#include "engine/core/TypeBuilder.hpp"
#include "game/core/GameManager.hpp"

namespace game {

DUSK_COMPONENT(KeyUI);

void KeyUI::Describe(engine::TypeBuilder& b) { b.field("anim", &KeyUI::anim).op("Get", &KeyUI::Get).op("Used", &KeyUI::Used); }

void KeyUI::Awake() {
    Instance = this;
    if (!anim) anim = GetComponent<engine::Animator>();
}

void KeyUI::OnEnable() {
    // The display may come back (after a pause panel) while a key is carried.
    const GameManager* level = GameManager::Instance.get();
    if (engine::Animator* a = anim.get(); a && level) a->SetBool("got", level->isHasKey());
}

void KeyUI::Get() {
    if (engine::Animator* a = anim.get()) a->SetBool("get", true);
}

void KeyUI::Used() {
    engine::Animator* a = anim.get();
    if (!a) return;
    a->SetTrigger("use");
    // Both flags are cleared, since the key may have been shown through either Get or OnEnable.
    a->SetBool("get", false);
    a->SetBool("got", false);
}

}  // namespace game
