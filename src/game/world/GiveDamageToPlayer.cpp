/*
 * Hurts and pushes the character while it stays in the zone, or lets it bounce off the top. Each
 * contact passes the rate limit first, then the stomp test, and only then the ordinary hit, so a
 * stomp never hurts the character in the same contact.
 */
#include "game/world/GiveDamageToPlayer.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Collider.hpp"
#include "game/common/CloneStock.hpp"
#include "game/player/Player.hpp"
#include "game/world/WorldLinks.hpp"

namespace game {

using engine::math::sign;

DUSK_COMPONENT(GiveDamageToPlayer);

// What it clones in play is made with the level.
void GiveDamageToPlayer::Reserve() {
    CloneStock::of(engine()).want(DestroyFx, 1);
}

void GiveDamageToPlayer::Describe(engine::TypeBuilder& b) {
    b.field("DamageToPlayer", &GiveDamageToPlayer::DamageToPlayer)
        .field("rateDamage", &GiveDamageToPlayer::rateDamage)
        .field("pushPlayerBack", &GiveDamageToPlayer::pushPlayerBack)
        .field("canBeKillOnHead", &GiveDamageToPlayer::canBeKillOnHead)
        .field("headPoint", &GiveDamageToPlayer::headPoint)
        .field("pushPlayerBeJumpOn", &GiveDamageToPlayer::pushPlayerBeJumpOn)
        .field("damageOnHead", &GiveDamageToPlayer::damageOnHead)
        .field("isDestroyWhenHitPlayer", &GiveDamageToPlayer::isDestroyWhenHitPlayer)
        .field("DestroyFx", &GiveDamageToPlayer::DestroyFx);
}

void GiveDamageToPlayer::OnTriggerStay2D(engine::Collider& other) {
    Player* player = WorldLinks::playerOf(other);
    if (!player || !player->isPlaying) return;
    const double now = engine().time.time;
    if (now < nextDamage + rateDamage) return;
    // Holds the time of the last accepted contact: after one at 10.0 s with a rate of 0.2, the
    // next counts from 10.2 s. Stomps use up the interval too.
    nextDamage = now;

    const engine::Vec3 playerPos = player->transform().position();
    if (canBeKillOnHead) {
        const engine::SceneObject* head = headPoint.get();
        // Without a headPoint, the zone's own position is the height to beat.
        const float headY = (head ? head->transform() : transform()).position().y;
        if (playerPos.y > headY) {
            player->SetForce(pushPlayerBeJumpOn, false);
            WorldLinks::hurt(sceneObject(), damageOnHead, {}, &sceneObject());
            return;
        }
    }
    // A zone with no damage does not push either, though it can still be stomped.
    if (DamageToPlayer == 0) return;
    // The push goes sideways away from the zone and against the vertical motion: with the default
    // {8, 5}, a character to the right and falling gets {8, 5}, one to the left and rising gets
    // {-8, -5}.
    const engine::Vec2 push{sign(playerPos.x - transform().position().x) * pushPlayerBack.x,
                            -sign(player->velocity.y) * pushPlayerBack.y};
    player->SetForce(push, false);
    player->TakeDamage(DamageToPlayer, {}, &sceneObject(), {});
    if (isDestroyWhenHitPlayer) {
        WorldLinks::placeClone(DestroyFx, transform().position());
        engine().Destroy(&sceneObject());
    }
}

}  // namespace game
