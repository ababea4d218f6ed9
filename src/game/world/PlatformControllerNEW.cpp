/*
 * Carries riders along a path, with several ways to hold it back. Start builds the path and
 * schedules Play, which clears isStop. Each LateUpdate works out a step on a copy of `place`,
 * finds the riders for that step, and only then decides whether it counts; an accepted step is
 * stored, closed by EndOfLeg if a leg ended, and carried out. allowMoving_ blocks all of this,
 * while isStop still lets isStanding be refreshed.
 */
#include "game/world/PlatformControllerNEW.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/audio/SoundManager.hpp"

namespace game {

using engine::Vec3;

DUSK_COMPONENT(PlatformControllerNEW);

void PlatformControllerNEW::Describe(engine::TypeBuilder& b) {
    RiderCarrier::Describe(b);
    b.field("localWaypoints", &PlatformControllerNEW::localWaypoints)
        .field("speed", &PlatformControllerNEW::speed)
        .field("cyclic", &PlatformControllerNEW::cyclic)
        .field("waitTime", &PlatformControllerNEW::waitTime)
        .field("easeAmount", &PlatformControllerNEW::easeAmount)
        .field("moveWhenPlayer", &PlatformControllerNEW::moveWhenPlayer)
        .field("autoMove", &PlatformControllerNEW::autoMove)
        .field("isLoop", &PlatformControllerNEW::isLoop)
        .field("lookAtNextPoint", &PlatformControllerNEW::lookAtNextPoint)
        .field("lookAtOffset", &PlatformControllerNEW::lookAtOffset)
        .field("speedLook", &PlatformControllerNEW::speedLook)
        .field("followTarget", &PlatformControllerNEW::followTarget)
        .field("delayStart", &PlatformControllerNEW::delayStart)
        .field("Paths", &PlatformControllerNEW::Paths)
        .field("soundEndPoint", &PlatformControllerNEW::soundEndPoint)
        .field("ASource", &PlatformControllerNEW::ASource)
        .field("isStop", &PlatformControllerNEW::isStop)
        .field("isManualControl", &PlatformControllerNEW::isManualControl)
        .op("Play", &PlatformControllerNEW::Play)
        .op("AllowLookAgain", &PlatformControllerNEW::AllowLookAgain);
}

void PlatformControllerNEW::Start() {
    RiderCarrier::Start();
    allowMoving_ = autoMove;
    if (engine::SceneObject* paths = Paths.get()) {
        objectLocalWaypoints.clear();
        for (engine::SceneObject* child : paths->transform().children())
            if (child->activeSelf()) objectLocalWaypoints.emplace_back(child);
        // Too few active markers for a path leave the typed-in offsets in force.
        if (Waypoints::HasPath(objectLocalWaypoints.size())) {
            localWaypoints.clear();
            const Vec3 origin = paths->transform().position();
            // Offsets are taken from the Paths object and later applied to the platform's own
            // position: with Paths at (10, 0), a marker at (12, 3) gives (2, 3), which for a
            // platform at (5, 1) means (7, 4).
            for (const auto& marker : objectLocalWaypoints) localWaypoints.push_back(marker->transform().position() - origin);
        }
    }
    Waypoints::ToWorld(localWaypoints, transform().position(), globalWaypoints);
    if (!globalWaypoints.empty()) {
        // Kept from the path as first built; later reversals of the list do not swap these two.
        firstPoint = globalWaypoints.front();
        lastPoint = globalWaypoints.back();
    }
    Invoke("Play", delayStart);
}

void PlatformControllerNEW::Play() {
    // Under manual control the delayed start must not undo the stop flag set by the switcher.
    if (isManualControl) return;
    isStop = false;
    // The wait counts from the release, so a delayStart of 2 and a waitTime of 1 hold the platform
    // for 3 seconds.
    place.nextMoveTime = engine().time.time + waitTime;
}

void PlatformControllerNEW::AllowLookAgain() { lookTempStop = false; }

Vec3 PlatformControllerNEW::CalculatePlatformMovement(PathPlace& next, bool& legEnded) const {
    legEnded = false;
    const Vec3 current = transform().position();
    // A followed object replaces the path: the step is the whole gap to it, and neither `next` nor
    // `legEnded` changes.
    if (const engine::SceneObject* target = followTarget.get()) return target->transform().position() - current;
    Vec3 position = Waypoints::Advance(globalWaypoints, next, speed, easeAmount, engine().time.deltaTime,
                                       engine().time.time, current, legEnded);
    return position - current;
}

void PlatformControllerNEW::EndOfLeg() {
    const int n = static_cast<int>(globalWaypoints.size());
    // Tested before `cyclic`, so a one-way trip ends at the last point even on a cyclic path.
    if (!isLoop && place.fromWaypointIndex >= n - 1) {
        isFinishedWays_ = true;
        // The current LateUpdate still goes on to MoveCarrying, so the last step onto the end
        // point is not lost.
        setEnabled(false);
    } else if (!cyclic && place.fromWaypointIndex >= n - 1) {
        if (engine::AudioSource* source = ASource.get())
            if (auto* sound = SoundManager::Instance.get()) sound->PlaySound(soundEndPoint, source, 1);
        place.fromWaypointIndex = 0;
        std::reverse(globalWaypoints.begin(), globalWaypoints.end());
        lookTempStop = true;
        // Look adds 180 degrees while this is set, so the platform backs up instead of turning
        // round: a return leg heading 180 becomes 360, the same as the 0 of the way out.
        isReverseMoving = !isReverseMoving;
        Invoke("AllowLookAgain", 0.1f);
    }
    place.nextMoveTime = engine().time.time + waitTime;
}

void PlatformControllerNEW::LateUpdate() {
    if (!allowMoving_ || !requireBox()) return;
    UpdateRaycastOrigins();
    PathPlace next = place;
    bool legEnded = false;
    const Vec3 displacement = CalculatePlatformMovement(next, legEnded);
    isStanding = CalculatePassengerMovement(displacement);
    // A halted or unridden platform keeps its whole place: nothing of this frame's step sticks.
    if ((moveWhenPlayer && !isStanding) || isStop) return;
    // Stored before EndOfLeg, which reads and changes `place`.
    place = next;
    if (legEnded) EndOfLeg();
    MoveCarrying(displacement);
    if (lookAtNextPoint) Look();
}

void PlatformControllerNEW::Look() {
    const int n = static_cast<int>(globalWaypoints.size());
    if (lookTempStop || n < 2) return;
    const int from = place.fromWaypointIndex;
    // The last point looks toward the first: of 4 points, index 3 gives 0.
    const int to = (from + 1) % n;
    if (from < 0 || from >= n) return;
    const Vec3 leg = globalWaypoints[to] - globalWaypoints[from];
    if (leg.x == 0 && leg.y == 0) return;
    engine::Vec2 dir = leg.xy().normalized();
    float heading = std::atan2(dir.y, dir.x) * engine::kRad2Deg + (isReverseMoving ? 180.0f : 0.0f) + lookAtOffset;
    Vec3 euler = transform().eulerAngles();
    // The shortest way round, so a heading across 0/360 never makes it spin.
    float delta = std::remainder(heading - euler.z, 360.0f);
    // speedLook is the share of the turn made per frame, not degrees per second: 0.25 takes 5 of
    // those 20 degrees, and 1 or more turns at once.
    euler.z += delta * engine::math::clamp01(speedLook);
    transform().setEulerAngles(euler);
}

}  // namespace game
