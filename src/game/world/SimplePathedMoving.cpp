/*
 * Start launches a routine that passes the waits, turns the local waypoints into world ones and
 * only then sets isPlaying. From that point LateUpdate adds the displacement worked out by
 * CalculatePlatformMovement, which advances the shared place along globalWaypoints and handles the
 * end of each leg: sound, turning back or finishing, and the pause.
 */
#include "game/world/SimplePathedMoving.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/Player.hpp"

namespace game {

using engine::Vec3;

DUSK_COMPONENT(SimplePathedMoving);

void SimplePathedMoving::Describe(engine::TypeBuilder& b) {
    b.field("use", &SimplePathedMoving::use)
        .field("manualControl", &SimplePathedMoving::manualControl)
        .field("delayOnStart", &SimplePathedMoving::delayOnStart)
        .field("soundWhenMoveNextTarget", &SimplePathedMoving::soundWhenMoveNextTarget)
        .field("playSoundWhenPlayerInRange", &SimplePathedMoving::playSoundWhenPlayerInRange)
        .field("localWaypoints", &SimplePathedMoving::localWaypoints)
        .field("speed", &SimplePathedMoving::speed)
        .field("cyclic", &SimplePathedMoving::cyclic)
        .field("loop", &SimplePathedMoving::loop)
        .field("waitTime", &SimplePathedMoving::waitTime)
        .field("easeAmount", &SimplePathedMoving::easeAmount)
        .op("Play", &SimplePathedMoving::Play);
}

void SimplePathedMoving::Init(float _delay, float _speed, const std::vector<Vec3>& _localWaypoints, bool _loop) {
    delayOnStart = _delay;
    speed = _speed;
    localWaypoints = _localWaypoints;
    loop = _loop;
    // The new path may be longer than the one room was first made for.
    Reserve();
}

// The path's room is made as the mover joins the level, so one that starts in play allocates nothing.
void SimplePathedMoving::Reserve() { globalWaypoints.reserve(localWaypoints.size()); }

// Clears both flags, so it works whether it comes before StartCo has copied manualControl or
// during the wait.
void SimplePathedMoving::Play() {
    manualControl = false;
    waitingForPlay_ = false;
}

void SimplePathedMoving::Start() { StartRoutine(StartCo()); }

engine::Routine SimplePathedMoving::StartCo() {
    if (!use) {
        // Removes only this component; the object stays where it is.
        engine().Destroy(this);
        co_return;
    }
    waitingForPlay_ = manualControl;
    while (waitingForPlay_) co_await engine::WaitSeconds{0.1f};
    if (delayOnStart > 0) co_await engine::WaitSeconds{delayOnStart};
    if (!Waypoints::HasPath(localWaypoints.size())) co_return;  // no path: it never starts
    // Converted after the waits, so the path is laid out from where the object is now, not from
    // where it was at Start. isPlaying comes last because LateUpdate needs the finished path.
    Waypoints::ToWorld(localWaypoints, transform().position(), globalWaypoints);
    isPlaying = true;
}

Vec3 SimplePathedMoving::CalculatePlatformMovement() {
    const Vec3 current = transform().position();
    const double now = engine().time.time;
    bool legEnded = false;
    Vec3 position =
        Waypoints::Advance(globalWaypoints, place, speed, easeAmount, engine().time.deltaTime, now, current, legEnded);
    if (!legEnded) return position - current;

    const GameManager* level = GameManager::Instance.get();
    const Player* player = level ? level->Player() : nullptr;
    if (player && engine::Vec2::distance(player->transform().position().xy(), current.xy()) < playSoundWhenPlayerInRange)
        SoundManager::PlaySfx(soundWhenMoveNextTarget);
    const int n = static_cast<int>(globalWaypoints.size());
    // On an open path the last point has no leg after it: with three points, index 2 is the end.
    if (!cyclic && place.fromWaypointIndex >= n - 1) {
        if (!loop) {
            // The code runs on after this, so the last displacement is still returned and applied.
            isPlaying = false;
            engine().Destroy(this);
        }
        place.fromWaypointIndex = 0;
        // Points A, B, C become C, B, A; index 0 is then the point just reached, and the way back
        // is travelled like any other pass.
        std::reverse(globalWaypoints.begin(), globalWaypoints.end());
    }
    place.nextMoveTime = now + waitTime;
    return position - current;
}

void SimplePathedMoving::LateUpdate() {
    if (!isPlaying) return;
    // World space: a rotated or mirrored object follows its path all the same.
    transform().setPosition(transform().position() + CalculatePlatformMovement());
}

}  // namespace game
