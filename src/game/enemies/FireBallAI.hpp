#pragma once
// A fireball leaping out of lava (a path mover carries it): upright while it rises, upside down
// otherwise. Only a projectile's hit puts it out; strikes and blasts pass through.
#include "engine/core/Component.hpp"
#include "game/core/ICanTakeDamage.hpp"

namespace engine {
class TypeBuilder;
}  // namespace engine

namespace game {

class FireBallAI : public engine::Component, public ICanTakeDamage {
public:
    bool isKillByProjectile = true;
    float oldY = 0;

    void Start() override;
    void Update() override;
    void TakeDamage(int damage, engine::Vec2 force, engine::SceneObject* instigator, engine::Vec3 hitPoint) override;
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game
