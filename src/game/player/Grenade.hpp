#pragma once
// The fused bomb: a collision within reach of the ground lights the fuse (the ticking speeds up);
// the blast damages every damage receiver in its radius, once per collider, and leaves pooled effects
// on the ground below. Grenades come from the clone stock: a blast switches the bomb off, and
// switching it on again starts it afresh (its thrower sets damage, radius and fuse).
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/LayerMask.hpp"
#include "engine/physics/ContactReceiver.hpp"

namespace game {

class Grenade : public engine::Component, public engine::ContactReceiver {
public:
    float delayBlowOnGrounded = 0.5f;
    engine::AudioClipRef soundDestroy;
    std::vector<engine::Ref<engine::SceneObject>> DestroyFX;
    engine::LayerMask collisionLayer;
    int makeDamage = 100;
    float radius = 3;
    bool isBlowingUp = false;
    engine::Ref<engine::Animator> anim;

    void Awake() override;
    void OnEnable() override;
    void OnCollisionEnter2D(const engine::Collision& collision) override;
    void Init(float _delayBlowOnGrounded, int _damage, float _radius, bool blowImmediately);
    void DoExplosion();
    static void Describe(engine::TypeBuilder& b);

private:
    engine::Routine Fuse();
    bool exploded_ = false;
    float animSpeed_ = 1;  // the ticking's speed before a fuse sped it up
};

}  // namespace game
