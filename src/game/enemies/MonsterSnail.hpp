#pragma once
// A walker that withdraws into its shell one hit before death: it sits there without moving or
// shooting, shakes in the last second and comes out with all its hits back. A hit in the shell kills.
#include "engine/anim/Animator.hpp"
#include "game/enemies/EnemyAI.hpp"

namespace game {

class MonsterSnail : public EnemyAI {
public:
    engine::Ref<engine::Animator> anim;
    float timeBackToAlive = 3;

    void Start() override;
    void OnEnable() override;
    void HitEvent() override;
    void Dead() override;
    static void Describe(engine::TypeBuilder& b);

protected:
    engine::Routine BackToAliveCo(float time);
};

}  // namespace game
