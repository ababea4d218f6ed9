#pragma once
// The hopper: an enemy that moves only by hops. Its jump animation calls AnimJump at take-off;
// a hop ends where it lands, and a wall it touches turns the next hop around.
#include "game/enemies/Enemy.hpp"

namespace game {

class EnemyJumping : public Enemy {
public:
    engine::Vec2 jumpForce{6, 8};
    bool moveRightFirst = true;
    Clip jumpSound;
    engine::Vec2 direction{1, 0};
    float waitMin = 1;
    float waitMax = 2;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;
    void Die() override;
    // Animation event at take-off.
    void AnimJump();
    static void Describe(engine::TypeBuilder& b);

protected:
    engine::Routine JumpCo();

private:
    bool started_ = false;
    bool routinesCut_ = false;
    // The mover stops short of a wall and stops reporting it once the hop is over: the side it
    // met during the hop is kept for the next take-off.
    bool metWall_ = false;
};

}  // namespace game
