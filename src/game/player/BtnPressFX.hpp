#pragma once
// The press highlight of a button: its animation's bool "holding" follows a pointer over it. A
// button hidden under a thumb comes back unpressed.
#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/PointerHandler.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class BtnPressFX : public engine::Component, public engine::PointerHandler {
public:
    engine::Ref<engine::Animator> btnAnim;  // the Animator of the same object when unset

    void Awake() override;
    void OnDisable() override { hold(false); }
    static void Describe(engine::TypeBuilder& b);
    void OnPointerEnter(const engine::PointerEventData&) override { hold(true); }
    void OnPointerExit(const engine::PointerEventData&) override { hold(false); }

private:
    void hold(bool holding);
};

}  // namespace game
