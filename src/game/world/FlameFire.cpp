/*
 * Fires a flame on a timer and hurts the character at most once per burst. Fire sets isFiring; the
 * first hit or Stopped clears it, whichever comes first.
 */
#include "game/world/FlameFire.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Collider.hpp"
#include "game/player/Player.hpp"
#include "game/world/WorldLinks.hpp"

namespace game {

DUSK_COMPONENT(FlameFire);

void FlameFire::Describe(engine::TypeBuilder& b) {
    b.field("fireRate", &FlameFire::fireRate)
        .field("damageToPlayer", &FlameFire::damageToPlayer)
        .field("anim", &FlameFire::anim)
        .op("Fire", &FlameFire::Fire)
        .op("Stopped", &FlameFire::Stopped);
}

void FlameFire::Start() { StartRoutine(FireCo()); }

engine::Routine FlameFire::FireCo() {
    for (;;) {
        // The wait comes first, so with the default rate the first burst is at 3 s, not at once.
        co_await engine::WaitSeconds{fireRate};
        Fire();
    }
}

void FlameFire::Fire() {
    if (engine::Animator* animator = anim.get()) animator->SetTrigger("fire");
    isFiring = true;
}

void FlameFire::OnTriggerStay2D(engine::Collider& other) {
    // Contact between bursts, or after this burst's hit, does nothing.
    if (!isFiring) return;
    Player* player = WorldLinks::playerOf(other);
    if (!player) return;
    isFiring = false;  // one hit per burst
    player->TakeDamage(damageToPlayer, {5, 5}, &sceneObject(), {});
}

}  // namespace game
