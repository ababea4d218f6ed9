/*
 * Runs a block through waiting, shaking, falling, broken and back to waiting. LateUpdate looks for
 * the character and calls Work, whose routine ShakeCo counts down and then sets isMoving; from
 * then on LateUpdate calls Fall, which moves the block with its riders and ends each step with
 * BreakTest. isWorked, isMoving and isBroken hold the stage, while isStop pauses both the
 * countdown and the fall. RespawnPos resets the stage flags, the position and the path together.
 */
#include "game/world/StandFallingSpikedObject.hpp"

#include <algorithm>
#include <cmath>

#include "engine/content/ProjectSettings.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ScratchList.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/common/CloneStock.hpp"
#include "game/player/Player.hpp"
#include "game/world/WorldLinks.hpp"

namespace game {

using engine::Vec3;

DUSK_COMPONENT(StandFallingSpikedObject);

// What it clones in play is made with the level.
void StandFallingSpikedObject::Reserve() {
    RiderCarrier::Reserve();
    CloneStock::of(engine()).want(destroyFX, 1);
}

void StandFallingSpikedObject::Describe(engine::TypeBuilder& b) {
    RiderCarrier::Describe(b);
    b.field("speed", &StandFallingSpikedObject::speed)
        .field("cyclic", &StandFallingSpikedObject::cyclic)
        .field("waitTime", &StandFallingSpikedObject::waitTime)
        .field("easeAmount", &StandFallingSpikedObject::easeAmount)
        .field("isLoop", &StandFallingSpikedObject::isLoop)
        .field("respawnType", &StandFallingSpikedObject::respawnType)
        .field("delayRespawn", &StandFallingSpikedObject::delayRespawn)
        .field("fallingDelay", &StandFallingSpikedObject::fallingDelay)
        .field("detectPlayerDistanceX", &StandFallingSpikedObject::detectPlayerDistanceX)
        .field("detectPlayerDistanceY", &StandFallingSpikedObject::detectPlayerDistanceY)
        .field("destroyFX", &StandFallingSpikedObject::destroyFX)
        .field("soundFalling", &StandFallingSpikedObject::soundFalling)
        .field("soundDestroy", &StandFallingSpikedObject::soundDestroy)
        .op("Work", &StandFallingSpikedObject::Work)
        .op("RespawnPos", &StandFallingSpikedObject::RespawnPos);
}

void StandFallingSpikedObject::Start() {
    RiderCarrier::Start();
    // A block without the effect is switched off, and Work then refuses too, since it checks
    // enabled().
    if (!destroyFX) {
        engine::Log::error("StandFallingSpikedObject on \"" + sceneObject().name + "\" has no destroyFX; it is off");
        setEnabled(false);
        return;
    }
    oriPos = transform().position();
    globalWaypoints = {oriPos, oriPos - Vec3(0, kFallDistance, 0)};
}

void StandFallingSpikedObject::SetTrigger(const char* name) {
    if (auto* anim = GetComponent<engine::Animator>()) anim->SetTrigger(name);
}

// Does nothing once a shake has begun, until RespawnPos clears isWorked. delayRespawn counts from
// this call, so it has to cover the shaking and the fall as well.
void StandFallingSpikedObject::Work() {
    if (isWorked || !enabled()) return;
    StartRoutine(ShakeCo());
    if (respawnType == RespawnType::AfterTime) Invoke("RespawnPos", delayRespawn);
}

engine::Routine StandFallingSpikedObject::ShakeCo() {
    // Set ahead of the waits below, so LateUpdate does not call Work again while the block is
    // shaking or held by a stop.
    isWorked = true;
    while (isStop) co_await engine::NextFrame{};
    SetTrigger("shake");
    // Each shaking counts a fresh delay, paused while the level is stopped.
    for (float left = fallingDelay; left > 0;) {
        co_await engine::NextFrame{};
        if (!isStop) left -= engine().time.deltaTime;
    }
    isMoving = true;
    SoundManager::PlaySfx(soundFalling);
}

void StandFallingSpikedObject::LateUpdate() {
    if (isBroken) return;
    if (!isWorked) {
        if (const Player* player = WorldLinks::levelPlayer()) {
            const Controller2D* mover = player->controller.get();
            const engine::Collider* ground = mover ? mover->collisions.ClosestHit.collider.get() : nullptr;
            // Being grounded is not enough: the collider under the character must sit on this very
            // object, so one on a child object does not count.
            const bool standsOnIt = mover && mover->collisions.below && ground && &ground->sceneObject() == &sceneObject();
            const Vec3 me = transform().position();
            const Vec3 them = player->transform().position();
            // With the default distances 3 and 5, a block at (0, 10) is set off by a character at
            // (2, 6) but not by one at (2, 4), which is 6 units below.
            const bool passesBelow = std::fabs(me.x - them.x) <= detectPlayerDistanceX &&
                                     std::fabs(me.y - them.y) <= detectPlayerDistanceY && them.y < me.y;
            if (standsOnIt || passesBelow) Work();
        }
    }
    if (isMoving && !isStop) Fall();
}

// Riders are worked out from the displacement before anything moves, and the break test comes last
// so that it probes the new position.
void StandFallingSpikedObject::Fall() {
    if (!requireBox()) return;
    UpdateRaycastOrigins();
    const Vec3 current = transform().position();
    bool legEnded = false;
    const Vec3 next = Waypoints::Advance(globalWaypoints, place, speed, easeAmount, engine().time.deltaTime,
                                         engine().time.time, current, legEnded);
    if (legEnded) {
        const int n = static_cast<int>(globalWaypoints.size());
        // The path has two points, so n - 1 is 1: when the index gets there the list is turned
        // round and the index returns to 0, making the old end the new start.
        if (!cyclic && place.fromWaypointIndex >= n - 1) {
            if (!isLoop) setEnabled(false);
            place.fromWaypointIndex = 0;
            std::reverse(globalWaypoints.begin(), globalWaypoints.end());
        }
        place.nextMoveTime = engine().time.time + waitTime;
    }
    const Vec3 displacement = next - current;
    CalculatePassengerMovement(displacement);
    MoveCarrying(displacement);
    BreakTest();
}

void StandFallingSpikedObject::BreakTest() {
    const auto& project = engine::ProjectSettings::active();
    auto& physics = engine::PhysicsWorld::of(engine());
    // The probe is a circle of radius 0.2 centred one unit below the block: for a block at y 10 it
    // spans 8.8 to 9.2. Platform is asked only when Ground yields nothing at all.
    const engine::Vec2 probe = transform().position().xy() + engine::Vec2{0, -1};
    engine::ScratchList<engine::OverlapHit> found;
    physics.overlapCircleAll(probe, 0.2f, project.mask({"Ground"}), {}, *found);
    if (found->empty()) physics.overlapCircleAll(probe, 0.2f, project.mask({"Platform"}), {}, *found);
    bool broke = false;
    for (const engine::OverlapHit& hit : *found) {
        const engine::Collider* collider = hit.collider.get();
        // Falling spikes never break on one another, nor on themselves.
        if (!collider || collider->sceneObject().GetComponentInParent<StandFallingSpikedObject>()) continue;
        WorldLinks::placeClone(destroyFX, transform().position());
        SoundManager::PlaySfx(soundDestroy);
        broke = true;
    }
    if (!broke) return;
    StopAllRoutines();
    // Hidden rather than deactivated, so the continue broadcast still reaches it.
    isMoving = false;
    // Makes LateUpdate return at once, so the hidden block can neither be set off nor fall until
    // RespawnPos.
    isBroken = true;
    WorldLinks::setPresent(sceneObject(), false);
}

void StandFallingSpikedObject::RespawnPos() {
    // A countdown still running would otherwise set isMoving after the reset and drop the block
    // with no new trigger.
    StopAllRoutines();
    transform().setPosition(oriPos);
    isWorked = false;
    isMoving = false;
    // The whole path comes back, so every fall starts like the first.
    place = {};
    // Fall may have turned the list round, so it is built afresh from oriPos.
    globalWaypoints = {oriPos, oriPos - Vec3(0, kFallDistance, 0)};
    isBroken = false;
    WorldLinks::setPresent(sceneObject(), true);
    sceneObject().SetActive(true);
    SetTrigger("reset");
}

}  // namespace game
