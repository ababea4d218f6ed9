/*
 * Adds named animation triggers to the base walker's hit and death handling. The base runs first
 * and isDead is read after it; a fatal hit fires the death trigger, then the hit trigger.
 */
#include "game/enemies/MonsterSimpleAI.hpp"

#include "engine/core/TypeBuilder.hpp"
#include "game/enemies/BirdAI.hpp"

namespace game {

DUSK_COMPONENT(MonsterSimpleAI);

void MonsterSimpleAI::Describe(engine::TypeBuilder& b) {
    EnemyAI::Describe(b);
    b.field("animator", &MonsterSimpleAI::animator)
        .field("hitEventName", &MonsterSimpleAI::hitEventName)
        .field("deadEventName", &MonsterSimpleAI::deadEventName);
}

void MonsterSimpleAI::HitEvent() {
    EnemyAI::HitEvent();
    if (isDead) Dead();
    triggerNamed(animator.get(), hitEventName);
}

void MonsterSimpleAI::Dead() {
    EnemyAI::Dead();
    triggerNamed(animator.get(), deadEventName);
}

}  // namespace game
