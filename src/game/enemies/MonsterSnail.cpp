/*
 * Gives the base walker a shell stage driven by its count of hits left. HitEvent lets the base
 * handle the hit, then either starts the timed recovery or ends the snail; BackToAliveCo restores
 * the hits, and Dead must stop it first.
 */
#include "game/enemies/MonsterSnail.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/player/Controller2D.hpp"

namespace game {

DUSK_COMPONENT(MonsterSnail);

void MonsterSnail::Describe(engine::TypeBuilder& b) {
    EnemyAI::Describe(b);
    b.field("anim", &MonsterSnail::anim).field("timeBackToAlive", &MonsterSnail::timeBackToAlive);
}

void MonsterSnail::Start() {
    EnemyAI::Start();
    // Set after the base Start, so this choice stands over whatever that sets up.
    healthType = HealthType::HitToKill;
}

void MonsterSnail::OnEnable() {
    // Read before the base OnEnable, so it tells how the snail was when it was switched off. A
    // recovery that was cut can no longer clear "hit", so that is done here.
    bool cutInShell = routinesCut_ && isSocking && !isDead;
    EnemyAI::OnEnable();
    if (cutInShell)
        if (auto* a = anim.get()) a->SetBool("hit", false);
}

void MonsterSnail::HitEvent() {
    EnemyAI::HitEvent();
    if (currentHitLeft == 1) {
        if (auto* a = anim.get()) a->SetBool("hit", true);
        isPlaying = false;
        SoundManager::PlaySfx(hurtSound, hurtSoundVolume);
        if (const engine::SceneObject* fx = HurtEffect.get()) engine().Instantiate(*fx, transform().position(), transform().rotation());
        StartRoutine(BackToAliveCo(timeBackToAlive));
    } else if (isDead) {
        Dead();
    }
}

engine::Routine MonsterSnail::BackToAliveCo(float time) {
    isSocking = true;
    // With timeBackToAlive at 3 it sits still for 2 s, then shakes for 1 s.
    co_await engine::WaitSeconds{time - 1};
    if (auto* a = anim.get()) a->SetTrigger("shake");
    co_await engine::WaitSeconds{1};
    if (auto* a = anim.get()) a->SetBool("hit", false);
    isSocking = false;
    currentHitLeft = maxHitToKill;
}

void MonsterSnail::Dead() {
    // A recovery still waiting would otherwise refill the hits of a dead snail.
    StopAllRoutines();
    EnemyAI::Dead();
    velocity = {0, 5, 0};
    if (auto* mover = controller.get()) mover->HandlePhysic = false;
}

}  // namespace game
