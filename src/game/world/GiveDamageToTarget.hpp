#pragma once
// A damage zone for anything on `targetLayer` that can take damage: a hit, then a pause of
// `damageRate` (or, without `repeatDamage`, no more hits until the zone is enabled again).
#include "engine/core/Component.hpp"
#include "engine/core/LayerMask.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"
#include "engine/physics/ContactReceiver.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

enum class DEALDAMAGETOPLAYER { Contact = 0, FallTo = 1 };

class GiveDamageToTarget : public engine::Component, public engine::ContactReceiver {
public:
    DEALDAMAGETOPLAYER deadDamageToPlayer = DEALDAMAGETOPLAYER::Contact;
    engine::Ref<engine::SceneObject> Owner;
    int Damage = 20;
    engine::LayerMask targetLayer;
    engine::Vec2 pushTargetForce;
    bool repeatDamage = true;
    float damageRate = 0.1f;
    bool isWorked = false;

    void OnEnable() override { isWorked = false; }
    void OnTriggerStay2D(engine::Collider& other) override;
    static void Describe(engine::TypeBuilder& b);

private:
    engine::Routine RateCo();
};

}  // namespace game

#include "engine/core/FieldCodec.hpp"
DUSK_ENUM_NAMES(game::DEALDAMAGETOPLAYER, {"Contact", game::DEALDAMAGETOPLAYER::Contact},
                {"FallTo", game::DEALDAMAGETOPLAYER::FallTo});
