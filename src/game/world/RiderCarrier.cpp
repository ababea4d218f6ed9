/*
 * Turns one frame's displacement into a list of riders to move and applies it in two phases around
 * the carrier's own step. CalculatePassengerMovement casts up to three sets of rays and fills
 * passengerMovement through addRider; MovePassengers then plays that list back for one phase at a
 * time. The list is shared state, so it has to be computed for the same displacement before
 * MoveCarrying runs. Movers are looked up through a small cache that lasts between frames.
 */
#include "game/world/RiderCarrier.hpp"

#include <cmath>
#include <string>

#include "engine/content/ProjectSettings.hpp"  // layer masks in content
#include "engine/core/Engine.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/common/WarnOnce.hpp"
#include "game/player/Controller2D.hpp"

namespace game {

using engine::RaycastHit;
using engine::Vec2;
using engine::Vec3;
using engine::math::sign;

void RiderCarrier::Describe(engine::TypeBuilder& b) {
    RaycastController::Describe(b);
    b.field("passengerMask", &RiderCarrier::passengerMask);
}

// Room for a few riders and the hits of a ray, so the first carry in play allocates nothing.
void RiderCarrier::Reserve() {
    passengerMovement.reserve(kRoom);
    passengerDictionary_.reserve(kRoom);
    hits_.reserve(kRoom);
}

// The pointer returned leads into hits_, which the next cast overwrites, so use it before casting
// again.
const RaycastHit* RiderCarrier::cast(Vec2 origin, Vec2 direction, float length) {
    // Riders are solid movers; trigger areas on their layers are not riders.
    engine::PhysicsWorld::of(engine()).raycastAll(origin, direction, length, passengerMask,
                                                  engine::QueryOptions{.includeTriggers = false}, hits_);
    for (const RaycastHit& hit : hits_) {
        const engine::Collider* collider = hit.collider.get();
        if (collider && &collider->sceneObject() != &sceneObject()) return &hit;
    }
    return nullptr;
}

// The first ray to find a rider decides its push and phase; later hits on the same rider are
// dropped. The order of the ray passes is therefore a priority: vertical, then sideways, then
// resting on top.
void RiderCarrier::addRider(const RaycastHit& hit, Vec3 push, bool standing, bool before) {
    // A ray that starts inside a rider says nothing about how far it is.
    if (hit.distance == 0) return;
    const engine::Collider* collider = hit.collider.get();
    if (!collider) return;
    engine::SceneObject& rider = collider->sceneObject();
    for (const PassengerMovement& known : passengerMovement)
        if (known.transform.get() == &rider) return;
    passengerMovement.push_back({&rider, push, standing, before});
}

// Reads raycastOrigins and the ray spacings as they stand, without refreshing them, so they must
// already match the carrier's current position. Clearing the list before the zero test keeps last
// frame's riders from being moved again.
bool RiderCarrier::CalculatePassengerMovement(Vec3 velocity) {
    passengerMovement.clear();
    if (velocity.x == 0 && velocity.y == 0) return false;
    const float directionX = sign(velocity.x);
    const float directionY = sign(velocity.y);

    if (velocity.y != 0) {
        const float rayLength = std::fabs(velocity.y) + skinWidth;
        for (int i = 0; i < verticalRayCount; ++i) {
            Vec2 origin = (directionY == -1 ? raycastOrigins.bottomLeft : raycastOrigins.topLeft) +
                          Vec2{verticalRaySpacing * static_cast<float>(i), 0};
            if (const RaycastHit* hit = cast(origin, {0, directionY}, rayLength)) {
                float pushX = directionY == 1 ? velocity.x : 0;
                // The rider is pushed only by what is left once the gap is closed. With velocity.y
                // 0.1, skinWidth 0.02 and a hit at 0.05, the gap is 0.03 and the push 0.07.
                float pushY = velocity.y - (hit->distance - skinWidth) * directionY;
                addRider(*hit, {pushX, pushY, 0}, directionY == 1, true);
            }
        }
    }

    if (velocity.x != 0) {
        const float rayLength = std::fabs(velocity.x) + skinWidth;
        for (int i = 0; i < horizontalRayCount; ++i) {
            Vec2 origin = (directionX == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight) +
                          Vec2{0, horizontalRaySpacing * static_cast<float>(i)};
            if (const RaycastHit* hit = cast(origin, {directionX, 0}, rayLength)) {
                // Same sum sideways: velocity.x -0.2, skinWidth 0.02 and a hit at 0.07 give a gap
                // of 0.05 and a push of -0.15.
                float pushX = velocity.x - (hit->distance - skinWidth) * directionX;
                addRider(*hit, {pushX, -skinWidth, 0}, false, true);
            }
        }
    }

    // Going up, the first pass has already met whoever stands on top. Going down or level, they
    // are found here by a short upward ray, take the full displacement and move after the carrier,
    // once it has made way.
    if (directionY == -1 || (velocity.y == 0 && velocity.x != 0)) {
        const float rayLength = skinWidth * 2;
        for (int i = 0; i < verticalRayCount; ++i) {
            Vec2 origin = raycastOrigins.topLeft + Vec2{verticalRaySpacing * static_cast<float>(i), 0};
            if (const RaycastHit* hit = cast(origin, {0, 1}, rayLength))
                addRider(*hit, {velocity.x, velocity.y, 0}, true, false);
        }
    }
    return !passengerMovement.empty();
}

Controller2D* RiderCarrier::moverOf(engine::SceneObject& rider) {
    for (const CachedMover& cached : passengerDictionary_)
        if (cached.rider.get() == &rider) return cached.mover.get();
    // Runs only on a cache miss, so entries of vanished riders are cleared just before the list
    // would grow.
    std::erase_if(passengerDictionary_, [](const CachedMover& cached) { return !cached.rider; });
    Controller2D* mover = rider.GetComponent<Controller2D>();
    if (!mover)
        warnOnce(std::string(type().name) + " on \"" + sceneObject().name + "\" carries \"" + rider.name +
                 "\", which has no Controller2D: it is not moved (keep such objects out of passengerMask)");
    passengerDictionary_.push_back({&rider, mover});
    return mover;
}

void RiderCarrier::MovePassengers(bool beforeMovePlatform) {
    for (const PassengerMovement& passenger : passengerMovement) {
        if (passenger.moveBeforePlatform != beforeMovePlatform) continue;
        engine::SceneObject* rider = passenger.transform.get();
        if (!rider) continue;
        if (Controller2D* mover = moverOf(*rider)) mover->Move(passenger.velocity, passenger.standingOnPlatform);
    }
}

// Does not search for riders itself: it uses whatever the last CalculatePassengerMovement left in
// the list.
void RiderCarrier::MoveCarrying(Vec3 displacement) {
    MovePassengers(true);
    transform().setPosition(transform().position() + displacement);
    MovePassengers(false);
}

}  // namespace game
