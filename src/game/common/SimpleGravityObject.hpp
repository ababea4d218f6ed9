#pragma once
// A crate or stone the character can push and stand on: it falls under its own gravity through a
// ray-cast mover, slows to rest sideways, is knocked away from what hits it, and triggers what it
// stands on (springs, crumbling platforms) as the character does.
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "game/core/ICanTakeDamage.hpp"
#include "game/player/Controller2D.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class SimpleGravityObject : public engine::Component, public ICanTakeDamage {
public:
    engine::AudioClipRef soundHit;
    float gravity = 35;
    engine::Vec3 velocity;
    float velocityXSmoothing = 0;
    engine::Ref<Controller2D> controller;
    bool canBeHit = true;
    engine::Vec2 forceBeHit{2, 0};

    void Start() override;
    void Update() override;
    void LateUpdate() override;
    static void Describe(engine::TypeBuilder& b);

    void AddForce(engine::Vec2 force) { velocity = {force.x, force.y, 0}; }
    void TakeDamage(int damage, engine::Vec2 force, engine::SceneObject* instigator, engine::Vec3 hitPoint) override;
};

}  // namespace game
