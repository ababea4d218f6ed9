#pragma once
// Moves any object along waypoints in world space, without riders (spears, saws, enemies on rails).
// It waits while manually controlled and for `delayOnStart`, then travels; without `loop` it ends
// after one pass and removes itself, leaving the object at the end.
#include <vector>

#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "game/world/Waypoints.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class SimplePathedMoving : public engine::Component {
public:
    bool use = true;
    bool manualControl = false;
    float delayOnStart = 0;
    engine::AudioClipRef soundWhenMoveNextTarget;
    float playSoundWhenPlayerInRange = 8;
    std::vector<engine::Vec3> localWaypoints;
    std::vector<engine::Vec3> globalWaypoints;  // built when the mover starts
    float speed = 1;
    bool cyclic = false;
    bool loop = true;
    float waitTime = 0.5f;
    float easeAmount = 0;
    PathPlace place;
    bool isPlaying = false;

    void Reserve() override;
    void Start() override;
    void LateUpdate() override;
    static void Describe(engine::TypeBuilder& b);

    // Set-up by another component before the mover's first frame.
    void Init(float _delay, float _speed, const std::vector<engine::Vec3>& _localWaypoints, bool _loop);
    // Releases a manually controlled mover.
    void Play();

private:
    engine::Routine StartCo();
    engine::Vec3 CalculatePlatformMovement();
    bool waitingForPlay_ = false;
};

}  // namespace game
