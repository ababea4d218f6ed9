#pragma once
// The press highlight of a button: its animation's bool "holding" follows a pointer over it.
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
    engine::Ref<engine::Animator> btnAnim;

    static void Describe(engine::TypeBuilder& b);
    void OnPointerEnter(const engine::PointerEventData&) override { hold(true); }
    void OnPointerExit(const engine::PointerEventData&) override { hold(false); }

private:
    void hold(bool holding);
};

}  // namespace game
