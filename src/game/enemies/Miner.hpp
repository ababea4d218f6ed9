#pragma once
// The mine: a blinking charge that explodes when it takes any damage, when its probe finds a target,
// or at once when armed by Init(true, ...). The blast damages (and may freeze) every receiver in its
// radius with the full damage; a mine explodes once, and never from its own blast.
#include <vector>

#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/LayerMask.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/SpriteRef.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/ICanTakeDamage.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class Miner : public engine::Component, public ICanTakeDamage {
public:
    bool blowUpOnStart = false;
    engine::Ref<engine::SpriteRenderer> sprite;
    bool blinking = true;
    engine::SpriteRef imageOn;
    engine::SpriteRef imageOff;
    float delayOn = 0.8f;
    float delayOff = 0.2f;
    std::vector<engine::Ref<engine::SceneObject>> ExplosionFX;
    engine::AudioClipRef soundDestroy;
    bool autoCheckPlayer = false;
    float checkRadius = 2;
    bool canMakeDamage = true;
    bool canFreezeEnemy = false;
    int damageFromCenter = 100;
    float radius = 5;
    engine::LayerMask targetLayer;
    bool isImageOn = false;
    bool playEarthQuake = true;
    float _eqTime = 0.1f;
    float _eqSpeed = 60;
    float _eqSize = 1;

    void OnEnable() override;
    void Start() override;
    void Init(bool blowUpImmediately, int damageMax, float damageRadius);
    void TakeDamage(int damage, engine::Vec2 force, engine::SceneObject* instigator, engine::Vec3 hitPoint) override;
    // Scheduled operations.
    void UpdateImage();
    void CheckingTargetInvoke();
    void CheckDamage();
    static void Describe(engine::TypeBuilder& b);

private:
    void Blast();
    bool exploded_ = false;
};

}  // namespace game
