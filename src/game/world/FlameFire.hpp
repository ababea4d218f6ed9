#pragma once
// A flame jet: a burst every `fireRate` seconds for ever; the character inside during a burst is
// hurt once per burst.
#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/ContactReceiver.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class FlameFire : public engine::Component, public engine::ContactReceiver {
public:
    float fireRate = 3;
    int damageToPlayer = 50;
    engine::Ref<engine::Animator> anim;
    bool isFiring = false;

    void Start() override;
    void OnTriggerStay2D(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder& b);

    void Fire();
    // Called by the flame's animation when a burst ends.
    void Stopped() { isFiring = false; }

private:
    engine::Routine FireCo();
};

}  // namespace game
