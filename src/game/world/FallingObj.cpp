/*
 * Returns a physics object to its start on respawn and freezes it in the air during a stop.
 * isFalling carries over from the start of a stop to its end.
 */
#include "game/world/FallingObj.hpp"

#include <cmath>

#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

DUSK_COMPONENT(FallingObj);

void FallingObj::Start() {
    originalPos = transform().position().xy();
    rig = GetComponent<engine::Body>();
}

void FallingObj::IOnRespawn() {
    engine::Body* body = rig.get();
    if (body) {
        body->setVelocity({});
        body->setAngularVelocity(0);
    }
    // Only x and y were stored, so the current z is kept.
    transform().setPosition({originalPos.x, originalPos.y, transform().position().z});
    transform().setRotation(engine::Quat::identity());
    if (body) body->bodyType = engine::BodyType::Kinematic;
}

void FallingObj::IOnStopMovingOn() {
    engine::Body* body = rig.get();
    if (!body) return;
    body->bodyType = engine::BodyType::Kinematic;
    // Read before the velocity is cleared; a body without vertical speed stays kinematic when the
    // stop ends.
    isFalling = std::fabs(body->velocity().y) > 0;
    body->setVelocity({});
}

void FallingObj::IOnStopMovingOff() {
    if (engine::Body* body = rig.get(); body && isFalling) body->bodyType = engine::BodyType::Dynamic;
}

}  // namespace game
