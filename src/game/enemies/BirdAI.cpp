/*
 * Adds a chase to the common enemy behaviour. While the bird is chasing, LateUpdate moves it by
 * its transform and skips the EnemyAI step; otherwise EnemyAI moves it. Dying ends the chase,
 * which gives movement back to EnemyAI.
 */
#include "game/enemies/BirdAI.hpp"

#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/enemies/EnemyLinks.hpp"
#include "game/player/Controller2D.hpp"
#include "game/player/Player.hpp"

namespace game {

DUSK_COMPONENT(BirdAI);

void BirdAI::Describe(engine::TypeBuilder& b) {
    EnemyAI::Describe(b);
    b.field("chasePlayer", &BirdAI::chasePlayer)
        .field("chaseSpeed", &BirdAI::chaseSpeed)
        .field("offsetPlayerY", &BirdAI::offsetPlayerY)
        .field("finishDistance", &BirdAI::finishDistance)
        .field("animator", &BirdAI::animator)
        .field("hitEventName", &BirdAI::hitEventName)
        .field("deadEventName", &BirdAI::deadEventName);
}

void triggerNamed(engine::Animator* animator, const std::string& name) {
    // The name "n/a" stands for no trigger.
    if (animator && name != "n/a") animator->SetTrigger(name);
}

void BirdAI::LateUpdate() {
    const Player* player = EnemyLinks::levelPlayer();
    if (!isChasing || !isPlaying || !player) {
        EnemyAI::LateUpdate();
        return;
    }
    engine::Vec3 at = transform().position();
    engine::Vec3 goal = player->transform().position() + engine::Vec3{0, offsetPlayerY, 0};
    // The distance is measured to the player's own position, not to the raised goal. Within
    // finishDistance the bird stops moving but still turns to the player.
    if ((at.xy() - player->transform().position().xy()).length() > finishDistance)
        transform().setPosition(engine::math::moveTowards(at, goal, chaseSpeed * engine().time.deltaTime));
    // A positive x scale goes with a player on the left. The absolute value below keeps the size
    // and drops the old sign: -2 becomes 2 for a player on the left.
    _directionFace = player->transform().position().x < at.x ? 1.0f : -1.0f;
    engine::Vec3 s = transform().localScale();
    transform().setLocalScale({std::fabs(s.x) * _directionFace, s.y, s.z});
}

void BirdAI::HitEvent() {
    EnemyAI::HitEvent();
    // isDead is read after the base class has handled the hit. On a killing hit, the dead trigger
    // is set before the hit trigger.
    if (isDead) Dead();
    triggerNamed(animator.get(), hitEventName);
}

void BirdAI::Dead() {
    triggerNamed(animator.get(), deadEventName);
    EnemyAI::Dead();
    // Set after the base Dead so that these values stand: the body starts upwards at 7 with no
    // sideways speed.
    gravity = 35;
    isChasing = false;
    velocity = {0, 7, 0};
    if (auto* mover = controller.get()) mover->HandlePhysic = false;
}

}  // namespace game
