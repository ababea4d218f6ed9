#pragma once
// The physics arrow: it falls under gravity, sticks into the first thing it touches (and moves with
// it), kills any damage receiver it hits and ends in a blast.
#include "engine/audio/AudioClipRef.hpp"
#include "engine/physics/Body.hpp"
#include "game/player/Projectile.hpp"

namespace game {

class ArrowProjectile : public Projectile {
public:
    bool parentToHitObject = true;
    bool destroyWhenContact = false;
    engine::Ref<engine::SceneObject> DestroyEffect;
    engine::AudioClipRef soundHitEnemy;
    float soundHitEnemyVolume = 0.5f;
    engine::AudioClipRef soundHitNothing;
    float soundHitNothingVolume = 0.5f;
    engine::Ref<engine::SceneObject> _grenade;
    int explosionDamage = 100;
    float explosionRadius = 1;
    bool isHit = false;
    engine::Ref<engine::Body> rig;

    void OnEnable() override;
    void OnCollideTakeDamage(const engine::RaycastHit& hit, ICanTakeDamage& receiver) override;
    void OnCollideOther(const engine::RaycastHit& hit) override;
    // Called by the shooter on its fresh clone.
    void Init(engine::Vec2 velocityForce, float gravityScale);
    static void Describe(engine::TypeBuilder& b);

private:
    engine::Routine DestroyProjectile(float delay);
};

}  // namespace game
