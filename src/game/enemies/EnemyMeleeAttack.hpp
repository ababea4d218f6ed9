#pragma once
// The strike of a melee enemy: the reach ray tells when the player is close enough, and the swing's
// animation event (through the enemy) strikes the circle at meleePoint.
#include <vector>

#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/LayerMask.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class EnemyMeleeAttack : public engine::Component {
public:
    engine::LayerMask targetPlayer;
    engine::Ref<engine::SceneObject> checkPoint;
    engine::Ref<engine::SceneObject> meleePoint;
    float detectDistance = 1;
    float meleeRate = 1;
    float lastShoot = 0;  // level time (since load) of the last use
    engine::Ref<engine::SceneObject> MeleeObj;
    float meleeAttackZone = 0.7f;
    int meleeDamage = 20;
    std::vector<engine::AudioClipRef> soundAttacks;

    bool AllowAction() const;
    bool CheckPlayer(bool isFacingRight);
    void Action();
    void Check4Hit();
    void EndCheck4Hit() {}
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game
