#pragma once
// The bomb thrower: with the player in range (or always, ThrowAuto) it throws a fused bomb at its
// rate, released by the throwing animation's event (through the enemy).
#include "engine/core/Component.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/LayerMask.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class EnemyThrowAttack : public engine::Component {
public:
    enum class ThrowAction { WaitPlayerInRange = 0, ThrowAuto = 1 };

    ThrowAction throwAction = ThrowAction::WaitPlayerInRange;
    float angleThrow = 60;
    float throwForce = 300;
    float addTorque = 100;
    float throwRate = 0.5f;
    engine::Ref<engine::SceneObject> throwPosition;
    engine::Ref<engine::SceneObject> _Grenade;
    float delayWhenContactGround = 0.5f;
    int makeDamage = 100;
    float radius = 3;
    engine::Ref<engine::SceneObject> fireFX;
    float lastShoot = 0;  // level time (since load) of the last throw
    engine::LayerMask targetPlayer;
    engine::Ref<engine::SceneObject> checkPoint;
    float radiusDetectPlayer = 5;

    void Reserve() override;
    bool AllowAction() const;
    bool CheckPlayer();
    void Action();
    void Throw(bool isFacingRight);
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game

DUSK_ENUM_NAMES(game::EnemyThrowAttack::ThrowAction,
                {"WaitPlayerInRange", game::EnemyThrowAttack::ThrowAction::WaitPlayerInRange},
                {"ThrowAuto", game::EnemyThrowAttack::ThrowAction::ThrowAuto});
