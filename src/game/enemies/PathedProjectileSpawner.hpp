#pragma once
// A turret: while the level plays it sends a PathedProjectile to its destination every fireRate
// seconds, the first one fireRate seconds after start-up.
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class PathedProjectileSpawner : public engine::Component {
public:
    engine::Ref<engine::SceneObject> Destination;
    engine::Ref<engine::SceneObject> Projectile;  // a template carrying a PathedProjectile
    engine::Ref<engine::SceneObject> SpawnEffect;
    engine::AudioClipRef spawnSound;
    float spawnSoundVolume = 0.5f;
    float speed = 0;
    float fireRate = 0;
    double nextFireRate = 0;

    void Reserve() override;
    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game
