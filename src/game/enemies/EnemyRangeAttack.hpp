#pragma once
// The shots of a ranged enemy: a volley of multiShoot pooled shots, aimed at the player or straight
// ahead, fired by the shooting animation's event (through the enemy).
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class EnemyRangeAttack : public engine::Component {
public:
    bool allowAimPlayer = true;
    engine::Ref<engine::SceneObject> firePoint;
    float bulletSpeed = 10;
    int damage = 30;
    engine::Ref<engine::SceneObject> bullet;
    float shootingRate = 2;
    int multiShoot = 1;
    float multiShootRate = 0.2f;
    engine::AudioClipRef soundAttack;
    float lastShoot = 0;  // level time (since load) of the last use
    int multiShootCounter = 0;

    // True (and stamped) when the rate allows a shot now.
    bool AllowAction();
    void Shoot(bool isFacingRight);
    static void Describe(engine::TypeBuilder& b);

private:
    engine::Routine ShootCo(bool isFacingRight);
};

}  // namespace game
