/*
 * Opens the shared tutorial panel when an object carrying a Player enters the trigger, then
 * disables its own box collider.
 */
#include "game/ui/TutorialFlag.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "game/common/WarnOnce.hpp"
#include "game/player/Player.hpp"
#include "game/ui/Tutorial.hpp"

namespace game {

DUSK_COMPONENT(TutorialFlag);

void TutorialFlag::Describe(engine::TypeBuilder& b) {
    b.field("tutorialSprite", &TutorialFlag::tutorialSprite).field("message", &TutorialFlag::message);
}

void TutorialFlag::OnTriggerEnter2D(engine::Collider& other) {
    // Other objects return here, before the collider is disabled, so they do not use up the sign's
    // single showing.
    if (!other.sceneObject().GetComponent<Player>()) return;
    if (Tutorial* tutorial = need(Tutorial::Instance, "Tutorial")) tutorial->Open(tutorialSprite, message);
    // Once only.
    if (auto* area = GetComponent<engine::BoxCollider>()) area->setEnabled(false);
}

}  // namespace game
