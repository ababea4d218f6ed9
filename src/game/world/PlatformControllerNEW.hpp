#pragma once
// A platform that follows the active children of its `Paths` marker (or its typed-in offsets) and
// carries its riders. It can wait before starting, stop for good at the last point (a one-way trip),
// move only while something rides it, turn toward where it goes, stick to another object, and be
// halted by a switcher or the stop broadcast. Runs after the frame's updates, before the character.
#include <vector>

#include "engine/audio/AudioClipRef.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "game/core/IListener.hpp"
#include "game/world/RiderCarrier.hpp"
#include "game/world/Waypoints.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class PlatformControllerNEW : public RiderCarrier, public IListener {
public:
    std::vector<engine::Vec3> localWaypoints;
    std::vector<engine::Vec3> globalWaypoints;  // built before the first frame
    float speed = 3;
    bool cyclic = false;
    float waitTime = 1;
    float easeAmount = 0;
    bool moveWhenPlayer = false;
    bool autoMove = true;
    bool isLoop = true;
    bool lookAtNextPoint = false;
    float lookAtOffset = 0;
    float speedLook = 1;
    bool isReverseMoving = false;
    engine::Vec3 firstPoint, lastPoint;
    engine::Ref<engine::SceneObject> followTarget;
    float delayStart = 0;
    bool isStanding = false;
    engine::Ref<engine::SceneObject> Paths;
    std::vector<engine::Ref<engine::SceneObject>> objectLocalWaypoints;
    engine::AudioClipRef soundEndPoint;
    engine::Ref<engine::AudioSource> ASource;
    bool isStop = true;
    bool isManualControl = false;
    PathPlace place;
    bool lookTempStop = false;

    void Start() override;
    void LateUpdate() override;
    static void Describe(engine::TypeBuilder& b);

    bool isFinishedWays() const { return isFinishedWays_; }
    bool allowMoving() const { return allowMoving_; }
    void allowMoving(bool allow) { allowMoving_ = allow; }
    int fromWaypointIndex() const { return place.fromWaypointIndex; }
    float percentBetweenWaypoints() const { return place.percentBetweenWaypoints; }

    // Releases the platform (scheduled as "Play" delayStart seconds after the first frame).
    void Play();
    // Scheduled "AllowLookAgain": turning resumes after a reversal.
    void AllowLookAgain();
    void IOnStopMovingOn() override { isStop = true; }
    void IOnStopMovingOff() override { isStop = false; }

private:
    // This frame's displacement; the place it would reach goes to `next`, `legEnded` when a leg ends.
    engine::Vec3 CalculatePlatformMovement(PathPlace& next, bool& legEnded) const;
    void EndOfLeg();
    void Look();

    bool isFinishedWays_ = false;
    bool allowMoving_ = true;
};

}  // namespace game
