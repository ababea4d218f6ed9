#pragma once
// A damage zone for the character: while it stays inside it is hurt and knocked back every
// `rateDamage` seconds; a stompable zone bounces a character above its head point instead and hurts
// itself.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/ContactReceiver.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class GiveDamageToPlayer : public engine::Component, public engine::ContactReceiver {
public:
    int DamageToPlayer = 35;
    float rateDamage = 0.2f;
    double nextDamage = 0;  // time of the last hit
    engine::Vec2 pushPlayerBack{8, 5};
    bool canBeKillOnHead = false;
    engine::Ref<engine::SceneObject> headPoint;
    engine::Vec2 pushPlayerBeJumpOn{0, 6};
    int damageOnHead = 0;
    bool isDestroyWhenHitPlayer = false;
    engine::Ref<engine::SceneObject> DestroyFx;

    void OnTriggerStay2D(engine::Collider& other) override;
    void Reserve() override;
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game
