/*
 * Funnels pointer enter, pointer exit and disabling into one animator bool, with the animator
 * settled in Awake and a missing one skipped at each call.
 */
#include "game/player/BtnPressFX.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/common/WarnOnce.hpp"

namespace game {

DUSK_COMPONENT(BtnPressFX);

void BtnPressFX::Describe(engine::TypeBuilder& b) { b.field("btnAnim", &BtnPressFX::btnAnim); }

void BtnPressFX::Awake() {
    if (!btnAnim) btnAnim = GetComponent<engine::Animator>();
    if (!btnAnim) warnOnce("BtnPressFX on \"" + sceneObject().name + "\" has no Animator to light; the button shows no press");
}

void BtnPressFX::hold(bool holding) {
    if (engine::Animator* animator = btnAnim.get()) animator->SetBool("holding", holding);
}

}  // namespace game
