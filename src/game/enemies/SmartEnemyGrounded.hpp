#pragma once
// The configurable walking enemy: patrols between its limits with pauses at walls and ledges, turns
// toward a noticed player and chases it (flying and swimming bodies home on a point beside it),
// opens a parachute on entry, is stunned by hits and chooses its attack; the attack module named by
// attackType does the rest when the animation calls back (AnimShoot, AnimMeleeAttackStart, ...).
#include "game/enemies/Enemy.hpp"

namespace game {

class SmartEnemyGrounded : public Enemy {
public:
    bool isSocking = false;
    engine::Vec2 _direction{1, 0};
    bool isParachute = false;
    bool allowCheckAttack = true;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void DetectPlayer(float delayChase) override;
    void DismissDetectPlayer() override;
    void Parachute(bool openParachute) override;
    void Hit() override;
    void KnockBack(engine::Vec2 force) override;
    void Die() override;
    // The one virtual operation added here (after all frame updates).
    void LateUpdate() override;

    void Flip();
    void CheckAttack();
    void HandleAnimation();
    void SetForce(float x, float y) { velocity = {x, y, 0}; }
    void CallMinion();
    // Scheduled "AllowCheckAttack".
    void AllowCheckAttack() { allowCheckAttack = true; }
    // Animation events.
    void AnimMeleeAttackStart();
    void AnimMeleeAttackEnd();
    void AnimThrow();
    void AnimShoot();
    void AnimCallMinion();
    static void Describe(engine::TypeBuilder& b);

protected:
    engine::Routine PushBack(float delay);
    engine::Routine DisableEnemy(float delay);

private:
    bool playerIsPlaying() const;
    bool playerBehind() const;
    bool blockedAhead() const;
    void throwOnItsOwn();
};

}  // namespace game
