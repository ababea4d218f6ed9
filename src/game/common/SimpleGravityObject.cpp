/*
 * Keeps a velocity that Update changes and LateUpdate spends through the controller. Update damps
 * the sideways part and adds gravity, judging ground contact by the previous move; LateUpdate
 * moves, then reacts to the fresh contacts. TakeDamage replaces the velocity outright, so a hit
 * cancels any fall or slide in progress.
 */
#include "game/common/SimpleGravityObject.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Collider.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/player/IStandOnEvent.hpp"

namespace game {

DUSK_COMPONENT(SimpleGravityObject);

namespace {
constexpr float kGroundSmoothing = 0.1f;
constexpr float kAirSmoothing = 0.2f;
}  // namespace

void SimpleGravityObject::Describe(engine::TypeBuilder& b) {
    b.field("soundHit", &SimpleGravityObject::soundHit)
        .field("gravity", &SimpleGravityObject::gravity)
        .field("canBeHit", &SimpleGravityObject::canBeHit)
        .field("forceBeHit", &SimpleGravityObject::forceBeHit);
}

void SimpleGravityObject::Start() { controller = GetComponent<Controller2D>(); }

void SimpleGravityObject::Update() {
    const Controller2D* mover = controller.get();
    const bool grounded = mover && mover->collisions.below;
    const float dt = engine().time.deltaTime;
    // The shorter smoothing time on the ground stops a slide sooner than in the air.
    // velocityXSmoothing carries the damping state between frames.
    velocity.x = engine::math::smoothDamp(velocity.x, 0, velocityXSmoothing, grounded ? kGroundSmoothing : kAirSmoothing, dt);
    velocity.y -= gravity * dt;
}

void SimpleGravityObject::LateUpdate() {
    Controller2D* mover = controller.get();
    if (!mover) return;
    mover->Move(velocity * engine().time.deltaTime, false);
    const CollisionInfo& hit = mover->collisions;
    // Without this reset, gravity would pile up while resting: at 35, half a second on the ground
    // would add 17.5 of downward speed.
    if (hit.above || hit.below) velocity.y = 0;
    if (!hit.below) return;
    if (const engine::Collider* ground = hit.ClosestHit.collider.get())
        if (auto* standOn = ground->sceneObject().GetComponent<IStandOnEvent>()) standOn->StandOnEvent(sceneObject());
}

void SimpleGravityObject::TakeDamage(int, engine::Vec2, engine::SceneObject* instigator, engine::Vec3) {
    // Without an instigator there is no side to be pushed away from.
    if (!canBeHit || !instigator) return;
    // The push points away from the instigator: one at x = 5 hitting a crate at x = 3 gives -1, so
    // the default force sends it left at 2. Equal positions push right.
    const float d = instigator->transform().position().x > transform().position().x ? -1.0f : 1.0f;
    velocity = {d * forceBeHit.x, d * forceBeHit.y, 0};
    SoundManager::PlaySfx(soundHit);
}

}  // namespace game
