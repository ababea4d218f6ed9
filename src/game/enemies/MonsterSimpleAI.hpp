#pragma once
// A walker whose hits and death play named animation triggers.
#include <string>

#include "engine/anim/Animator.hpp"
#include "game/enemies/EnemyAI.hpp"

namespace game {

class MonsterSimpleAI : public EnemyAI {
public:
    engine::Ref<engine::Animator> animator;
    std::string hitEventName = "n/a";
    std::string deadEventName = "n/a";

    void HitEvent() override;
    void Dead() override;
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game
