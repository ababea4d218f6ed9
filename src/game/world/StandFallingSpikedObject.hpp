#pragma once
// A spiked block that shakes and then falls when the character stands on it or passes below; it
// carries its riders down, breaks on the ground it meets and returns to its place after a delay or
// after the character's next continue.
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "game/core/IListener.hpp"
#include "game/world/RespawnType.hpp"
#include "game/world/RiderCarrier.hpp"
#include "game/world/Waypoints.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class StandFallingSpikedObject : public RiderCarrier, public IListener {
public:
    static constexpr float kFallDistance = 100;

    std::vector<engine::Vec3> globalWaypoints;  // its place and 100 units below
    float speed = 1;
    bool cyclic = false;
    float waitTime = 0;
    float easeAmount = 0;
    bool isLoop = true;
    PathPlace place;
    RespawnType respawnType = RespawnType::PlayerDead;
    float delayRespawn = 1;
    float fallingDelay = 1;
    float detectPlayerDistanceX = 3;
    float detectPlayerDistanceY = 5;
    engine::Ref<engine::SceneObject> destroyFX;
    engine::AudioClipRef soundFalling, soundDestroy;
    engine::Vec3 oriPos;
    bool isWorked = false;
    bool isMoving = false;
    bool isStop = false;
    bool isBroken = false;  // hidden where it broke, waiting to be put back

    void Start() override;
    void LateUpdate() override;
    void Reserve() override;
    static void Describe(engine::TypeBuilder& b);

    void Work();
    // Back at its place, waiting again (scheduled "RespawnPos", and after a continue).
    void RespawnPos();
    void IOnRespawn() override { RespawnPos(); }
    void IOnStopMovingOn() override { isStop = true; }
    void IOnStopMovingOff() override { isStop = false; }

private:
    engine::Routine ShakeCo();
    void Fall();
    void BreakTest();
    void SetTrigger(const char* name);
};

}  // namespace game
