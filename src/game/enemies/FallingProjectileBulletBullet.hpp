#pragma once
// One bullet of a falling row: it hangs still until released, then flies along its x axis until it
// meets anything on its target layers (bullets of its own row excepted) or is shot, and explodes once
// (switched off, for a row to lay it out again).
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/LayerMask.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/ContactReceiver.hpp"
#include "game/core/ICanTakeDamage.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class FallingProjectileBulletBullet : public engine::Component, public engine::ContactReceiver, public ICanTakeDamage {
public:
    engine::LayerMask targetLayer;
    float speed = 1;
    engine::Ref<engine::SceneObject> ExplosionFX;
    engine::AudioClipRef soundExplosion;
    int damageToGive = 100;
    engine::Vec2 direction;
    engine::Ref<engine::SceneObject> Owner;
    bool allowMoving = false;

    // Before the row can release it (a release may come before its first frame).
    void OnEnable() override;
    void Action(engine::Vec2 _direction, float _speed, engine::SceneObject* owner);
    void Update() override;
    void OnTriggerEnter2D(engine::Collider& other) override;
    void TakeDamage(int damage, engine::Vec2 force, engine::SceneObject* instigator, engine::Vec3 hitPoint) override;
    static void Describe(engine::TypeBuilder& b);

private:
    void Explode();
    bool exploded_ = false;
};

}  // namespace game
