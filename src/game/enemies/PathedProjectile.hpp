#pragma once
// A turret's shot: it flies straight to its destination marker and vanishes there in an effect
// (switched off, for its turret to fire again). One that can be killed is shot down by any damage,
// once, and pays points when the character's own projectile brought it down.
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/core/ICanTakeDamage.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class PathedProjectile : public engine::Component, public ICanTakeDamage {
public:
    engine::Ref<engine::SceneObject> _destination;
    float _speed = 0;
    bool canBeKill = false;
    engine::Ref<engine::SceneObject> DestroyEffect;
    int pointToGivePlayer = 0;
    engine::AudioClipRef soundDestroy;
    float soundDestroyVolume = 0.5f;

    void Initalize(engine::SceneObject* destination, float speed);
    void OnEnable() override;
    void Update() override;
    void TakeDamage(int damage, engine::Vec2 force, engine::SceneObject* instigator, engine::Vec3 hitPoint) override;
    static void Describe(engine::TypeBuilder& b);

private:
    void End();
    bool ended_ = false;
};

}  // namespace game
