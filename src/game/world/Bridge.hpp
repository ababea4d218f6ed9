#pragma once
// A bridge plank that shakes when stood on and drops under gravity `delayFalling` seconds later; it
// returns to its place after `delayRespawn` (AfterTime) or after the character's next continue.
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "game/core/IListener.hpp"
#include "game/player/IStandOnEvent.hpp"
#include "game/world/RespawnType.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class Bridge : public engine::Component, public IStandOnEvent, public IListener {
public:
    RespawnType respawnType = RespawnType::PlayerDead;
    float delayRespawn = 1;
    float delayFalling = 0.5f;
    engine::AudioClipRef soundBridge;
    bool isWorking = false;
    engine::Vec3 oriPos;

    void Start() override;
    static void Describe(engine::TypeBuilder& b);
    void StandOnEvent(engine::SceneObject& instigator) override;
    void RespawnPos();
    void IOnRespawn() override;

private:
    engine::Routine DropCo();
};

}  // namespace game
