/*
 * The first collision triggers everything at once: a pooled effect, an optional camera shake, a
 * sound and a push on the body found in Awake. The component then removes itself, leaving the
 * object and its body in play.
 */
#include "game/world/SmartFallingStone.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Collision.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/camera/CameraPlay.hpp"
#include "game/world/WorldLinks.hpp"

namespace game {

DUSK_COMPONENT(SmartFallingStone);

void SmartFallingStone::Describe(engine::TypeBuilder& b) {
    b.field("torgeForce", &SmartFallingStone::torgeForce)
        .field("addForcePosition", &SmartFallingStone::addForcePosition)
        .field("hitGroundFX", &SmartFallingStone::hitGroundFX).pooled()
        .field("soundHitGround", &SmartFallingStone::soundHitGround)
        .field("playEarthQuakeOnHit", &SmartFallingStone::playEarthQuakeOnHit)
        .field("_eqTime", &SmartFallingStone::_eqTime)
        .field("_eqSpeed", &SmartFallingStone::_eqSpeed)
        .field("_eqSize", &SmartFallingStone::_eqSize);
}

void SmartFallingStone::Awake() { rig = GetComponent<engine::Body>(); }

void SmartFallingStone::OnCollisionEnter2D(const engine::Collision&) {
    // Several contacts can arrive before the removal takes effect; only the first one counts.
    if (isWorked || destroyed()) return;
    WorldLinks::placePooled(hitGroundFX, transform().position());
    if (playEarthQuakeOnHit) CameraPlay::EarthQuakeShake(_eqTime, _eqSpeed, _eqSize);
    SoundManager::PlaySfx(soundHitGround);
    // The push follows the object's own right, but the offset is added along world axes. Applied
    // away from the centre of mass, it turns the body as well as moving it.
    if (engine::Body* body = rig.get())
        body->AddForceAtPosition(transform().right().xy() * torgeForce, transform().position().xy() + addForcePosition);
    isWorked = true;
    engine().Destroy(this);
}

}  // namespace game
