/*
 * Damages whatever stays in the zone on a chosen layer, pushing it back if it is the character.
 * isWorked belongs to the zone, not to a target, so one hit pauses it for everyone inside. RateCo
 * lifts the pause when repeatDamage is on; otherwise OnEnable does.
 */
#include "game/world/GiveDamageToTarget.hpp"

#include "engine/content/ProjectSettings.hpp"  // layer masks in content
#include "engine/core/Engine.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Collider.hpp"
#include "game/player/Player.hpp"
#include "game/world/WorldLinks.hpp"

namespace game {

using engine::math::sign;

DUSK_COMPONENT(GiveDamageToTarget);

void GiveDamageToTarget::Describe(engine::TypeBuilder& b) {
    b.field("deadDamageToPlayer", &GiveDamageToTarget::deadDamageToPlayer)
        .field("Owner", &GiveDamageToTarget::Owner)
        .field("Damage", &GiveDamageToTarget::Damage)
        .field("targetLayer", &GiveDamageToTarget::targetLayer)
        .field("pushTargetForce", &GiveDamageToTarget::pushTargetForce)
        .field("repeatDamage", &GiveDamageToTarget::repeatDamage)
        .field("damageRate", &GiveDamageToTarget::damageRate);
}

void GiveDamageToTarget::OnTriggerStay2D(engine::Collider& other) {
    if (isWorked) return;
    const Player* levelPlayer = WorldLinks::levelPlayer();
    // A zone that only hurts what falls onto it spares everything while the character rises.
    if (deadDamageToPlayer == DEALDAMAGETOPLAYER::FallTo && levelPlayer && levelPlayer->velocity.y > 0) return;
    if (!targetLayer.contains(other.layer()) || Damage == 0) return;
    engine::SceneObject& target = other.sceneObject();
    // The hit is credited to the Owner if one is set, else to the zone itself.
    engine::SceneObject* instigator = Owner ? Owner.get() : &sceneObject();
    // A hit that does not land leaves isWorked clear, so the zone can still strike another target
    // at once.
    if (!WorldLinks::hurt(target, Damage, {}, instigator)) return;
    isWorked = true;
    if (Player* player = target.GetComponent<Player>()) {
        // Pushes sideways away from the zone and against the vertical motion, so a falling
        // character is thrown up.
        const float dx = player->transform().position().x - transform().position().x;
        player->SetForce({sign(dx) * pushTargetForce.x, -sign(player->velocity.y) * pushTargetForce.y}, false);
    }
    if (repeatDamage) StartRoutine(RateCo());
}

engine::Routine GiveDamageToTarget::RateCo() {
    co_await engine::WaitSeconds{damageRate};
    isWorked = false;
}

}  // namespace game
