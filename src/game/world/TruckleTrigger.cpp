/*
 * Each frame a box overlap and a look at the character decide whether this side is loaded, and
 * only a change in that answer reaches the controller. `detected` holds the last answer between
 * frames, so the controller's flags are written on the frame the load arrives and again on the
 * frame it leaves. Without a controller, Update returns before any query.
 */
#include "game/world/TruckleTrigger.hpp"

#include "engine/content/ProjectSettings.hpp"  // layer masks in content
#include "engine/core/Engine.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/common/SimpleGravityObject.hpp"
#include "game/player/Player.hpp"
#include "game/world/TruckleController.hpp"
#include "game/world/WorldLinks.hpp"

namespace game {

DUSK_COMPONENT(TruckleTrigger);

void TruckleTrigger::Describe(engine::TypeBuilder& b) {
    b.field("detectLayer", &TruckleTrigger::detectLayer)
        .field("pos", &TruckleTrigger::pos)
        .field("truckleController", &TruckleTrigger::truckleController)
        .field("checkSize", &TruckleTrigger::checkSize)
        .field("offset", &TruckleTrigger::offset);
}

void TruckleTrigger::Update() {
    TruckleController* controller = truckleController.get();
    if (!controller) return;
    // The offset is added in world axes and the box angle is 0, so turning the object does not
    // turn its sensor.
    const engine::Vec2 centre = transform().position().xy() + offset;
    auto found = engine::PhysicsWorld::of(engine()).overlapBox(centre, checkSize, 0, detectLayer);
    bool loaded = false;
    bool byObject = false;
    if (found) {
        const engine::Collider* collider = found->collider.get();
        byObject = collider && collider->sceneObject().GetComponent<SimpleGravityObject>();
        const Player* player = WorldLinks::levelPlayer();
        loaded = byObject || (player && player->isGrounded() && player->transform().position().y > transform().position().y);
    }
    if (loaded && !detected) {
        // While a load is already registered, this trigger only marks itself detected and leaves
        // the side and the object flag as they are.
        if (!controller->isPlayerStand) {
            controller->isLimited = false;
            controller->isPlayerStand = true;
            controller->isObjectStandingOn = byObject;
            controller->isPlayerStandOnRight = pos == TRUCKLEPOS::RIGHT;
        }
        detected = true;
    } else if (!loaded && detected) {
        controller->isLimited = false;
        controller->isObjectStandingOn = false;
        controller->isPlayerStand = false;
        detected = false;
    }
}

}  // namespace game
