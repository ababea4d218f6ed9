/*
 * Asks the level camera to zoom in while a collider belonging to a Player overlaps the trigger,
 * and to zoom out once it leaves. isZooming links the two callbacks, so repeated stay contacts
 * send one request.
 */
#include "game/camera/ZoomZone.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Collider.hpp"
#include "game/camera/CameraFollow.hpp"
#include "game/player/Player.hpp"

namespace game {

DUSK_COMPONENT(ZoomZone);

void ZoomZone::Describe(engine::TypeBuilder& b) {
    b.field("orthographicSize", &ZoomZone::orthographicSize).field("isZooming", &ZoomZone::isZooming);
}

void ZoomZone::OnTriggerStay2D(engine::Collider& other) {
    if (isZooming || !other.sceneObject().GetComponentInParent<Player>()) return;
    // The flag is set only after a camera was found, so a missing one is tried again on the next
    // contact.
    if (auto* camera = engine().FindObjectOfType<CameraFollow>()) {
        camera->ZoomIn(orthographicSize);
        isZooming = true;
    }
}

void ZoomZone::OnTriggerExit2D(engine::Collider& other) {
    if (!isZooming || !other.sceneObject().GetComponentInParent<Player>()) return;
    if (auto* camera = engine().FindObjectOfType<CameraFollow>()) camera->ZoomOut();
    isZooming = false;
}

}  // namespace game
