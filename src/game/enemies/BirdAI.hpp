#pragma once
// A walker that takes wing: once its detector has seen the character it flies straight at it
// (without collision) and hovers within reach; a death throws it up and lets it fall.
#include <string>

#include "engine/anim/Animator.hpp"
#include "game/enemies/EnemyAI.hpp"

namespace game {

class BirdAI : public EnemyAI {
public:
    bool chasePlayer = true;
    float chaseSpeed = 3;
    float offsetPlayerY = 0.5f;
    float finishDistance = 0.5f;
    engine::Ref<engine::Animator> animator;
    std::string hitEventName = "n/a";
    std::string deadEventName = "n/a";
    bool isChasing = false;  // set by its BirdDetectPlayerHelper; only death clears it
    float _directionFace = 1;

    void LateUpdate() override;
    void HitEvent() override;
    void Dead() override;
    static void Describe(engine::TypeBuilder& b);
};

// The animation trigger `name` unless the animator is unset or the name is "n/a".
void triggerNamed(engine::Animator* animator, const std::string& name);

}  // namespace game
