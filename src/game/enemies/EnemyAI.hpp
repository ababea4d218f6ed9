#pragma once
// The walker: patrols back and forth, turning at walls and (unless told otherwise) at ledges, may
// hurry while the character is near and may shoot along its way when the character is the first
// thing on its aiming ray. It dies after a number of hits or when its health runs out; a grenade or
// a block kills it outright. It faces by the sign of its horizontal scale (its art looks left at a
// positive scale) and starts walking left. Birds, hit-animated monsters and the snail derive it.
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/LayerMask.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "game/core/ICanTakeDamage.hpp"
#include "game/enemies/EnemyTypes.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class Controller2D;

class EnemyAI : public engine::Component, public ICanTakeDamage {
public:
    enum class HealthType { HitToKill = 0, HealthAmount = 1, Immortal = 2 };
    using Template = engine::Ref<engine::SceneObject>;
    using Clip = engine::AudioClipRef;

    DIEBEHAVIOR dieBehavior = DIEBEHAVIOR::NORMAL;
    float gravity = 35;
    float moveSpeed = 3;
    bool ignoreCheckGroundAhead = false;
    Template DestroyEffect;
    bool moveFastWhenDetectPlayer = false;
    float movingDetectPlayerDistance = 5;
    float moveFastMultiple = 2;
    HealthType healthType = HealthType::HitToKill;
    int maxHitToKill = 1;
    float health = 0;
    Template HurtEffect;
    Clip hurtSound;
    float hurtSoundVolume = 0.5f;
    Clip deadSound;
    float deadSoundVolume = 0.5f;
    bool isUseProjectile = false;
    engine::LayerMask shootableLayer;
    engine::Ref<engine::SceneObject> PointSpawn;
    Template projectile;
    Clip fireSound;
    float fireRate = 1;
    float detectDistance = 10;

    // Run time.
    bool isPlaying = false;
    bool isSocking = false;  // in its shell: neither turns, shoots nor walks
    bool isDead = false;
    engine::Vec2 pushForce;
    engine::Vec3 velocity;
    engine::Vec2 _direction{-1, 0};
    int currentHitLeft = 0;
    float currentHealth = 0;
    float _fireIn = 0;
    float velocityXSmoothing = 0;
    engine::Ref<Controller2D> controller;

    // ---- virtual operations, in slot order ----
    void TakeDamage(int damage, engine::Vec2 force, engine::SceneObject* instigator, engine::Vec3 hitPoint) override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    virtual void HitEvent();
    virtual void Dead();

    // A deactivation ends the push-back and the shell's routine: a living walker comes back playing
    // and out of its shell with its hits restored.
    void OnEnable() override;
    void OnDisable() override;

    void SetForce(float x, float y) { velocity = {x, y, 0}; }
    void FireProjectile();
    // Scheduled "DestroyObject".
    void DestroyObject();
    void Reserve() override;
    static void Describe(engine::TypeBuilder& b);

protected:
    engine::Routine PushBack(float delay);
    // Set when a deactivation cut the routines and the walker has to resume by itself.
    bool routinesCut_ = false;
    bool started_ = false;

private:
    engine::Vec3 muzzle() const;
    bool playerOnProbeLine() const;
};

}  // namespace game

DUSK_ENUM_NAMES(game::EnemyAI::HealthType, {"HitToKill", game::EnemyAI::HealthType::HitToKill},
                {"HealthAmount", game::EnemyAI::HealthType::HealthAmount}, {"Immortal", game::EnemyAI::HealthType::Immortal});
