#pragma once
// The character's darts. Fire(power) takes the stock and the fire rate at the press and releases the
// darts after fireDelay: a fan of normal darts, or power darts that may home in. While wall sliding
// they leave from the character's centre line, away from the wall.
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class RangeAttack : public engine::Component {
public:
    engine::Ref<engine::SceneObject> FirePoint;
    bool standToFire = true;
    float standTime = 0.1f;
    float fireDelay = 0;
    float fireRate = 0.3f;
    bool inverseDirection = false;
    float bulletSpeed = 10;
    int extraDamage = 0;
    int normalSpeadBullet = 1;
    engine::Ref<engine::SceneObject> Projectile;
    int normalDamage = 30;
    bool useTrack = false;
    int speadBullet = 5;
    engine::Ref<engine::SceneObject> ProjectilePower;
    int powerDamage = 30;
    double nextFire = 0;
    engine::AudioClipRef soundAttack;

    void Start() override;
    // True when a throw started (stock and rate allowed it).
    bool Fire(bool power);
    static void Describe(engine::TypeBuilder& b);

private:
    engine::Routine DelayAttack(float time, bool powerBullet);
};

}  // namespace game
