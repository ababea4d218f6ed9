#pragma once
// The summoner: calls a minion onto the ground in front of it, at most numberMinionMax alive, after
// a random pause between calls.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/LayerMask.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class EnemyCallMinion : public engine::Component {
public:
    engine::Ref<engine::SceneObject> minion;
    engine::LayerMask layerAsGround;
    float delayCallMin = 3;
    float delayCallMax = 6;
    float distanceMin = 1;
    float distanceMax = 3;
    int numberMinionMax = 3;
    float lastCallTime = 0;
    bool isSpawning = false;
    float delaySpawn = 0;
    std::vector<engine::Ref<engine::SceneObject>> listEnemy;

    void Awake() override;
    int numberEnemyLive() const;
    bool CanCallMinion() const;
    void CallMinion(bool isFacingRight);
    static void Describe(engine::TypeBuilder& b);

private:
    engine::Routine RetryCall(bool isFacingRight);
};

}  // namespace game
