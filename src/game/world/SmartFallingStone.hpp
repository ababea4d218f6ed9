#pragma once
// A boulder that falls as a physics body and, on its first collision, shakes the screen and starts
// to roll; then it is a plain physics body.
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/Body.hpp"
#include "engine/physics/ContactReceiver.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class SmartFallingStone : public engine::Component, public engine::ContactReceiver {
public:
    engine::Ref<engine::Body> rig;
    float torgeForce = 100;
    engine::Vec2 addForcePosition{0, 0.5f};
    bool isWorked = false;
    engine::Ref<engine::SceneObject> hitGroundFX;  // pooled
    engine::AudioClipRef soundHitGround;
    bool playEarthQuakeOnHit = true;
    float _eqTime = 0.1f;
    float _eqSpeed = 60;
    float _eqSize = 1;

    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision& collision) override;
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game
