#pragma once
// The pooled dart: flies along its heading, or with a radar finds a target and homes in on it; it
// ends on its first hit, when its life runs out, when its target is gone, or when it is shot down.
#include "engine/audio/AudioClipRef.hpp"
#include "game/core/ICanTakeDamage.hpp"
#include "game/player/Projectile.hpp"

namespace game {

class SimpleProjectile : public Projectile, public ICanTakeDamage {
public:
    engine::Ref<engine::SceneObject> DestroyEffect;
    int pointToGivePlayer = 0;
    float timeToLive = 2;
    float timeLiveCounter = 0;
    engine::Ref<engine::SceneObject> newBulletEffect;
    engine::AudioClipRef soundHitEnemy;
    float soundHitEnemyVolume = 0.5f;
    engine::AudioClipRef soundHitNothing;
    float soundHitNothingVolume = 0.5f;
    bool isDestroy = false;

    void OnEnable() override;
    void Update() override;
    void OnInitialized() override;
    void OnCollideTakeDamage(const engine::RaycastHit& hit, ICanTakeDamage& receiver) override;
    void OnCollideOther(const engine::RaycastHit& hit) override;
    void TakeDamage(int damage, engine::Vec2 force, engine::SceneObject* instigator, engine::Vec3 hitPoint) override;
    // Once per life: the end effect, a power dart's blast, back to the pool.
    void DestroyProjectile();
    static void Describe(engine::TypeBuilder& b);

private:
    void freshLife();
    void fly(float dt);
};

}  // namespace game
