#pragma once
// What an enemy, a boss or a breakable box drops when it dies: random rolls from one list, and a
// guaranteed item and object, made with the level (CloneStock). Dropped pickups are thrown out under
// gravity.
#include <vector>

#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class EnemySpawnItem : public engine::Component {
public:
    using Template = engine::Ref<engine::SceneObject>;

    bool useSpawn = true;
    int spawnNumber = 1;
    float chanceSpawn = 0.5f;
    std::vector<Template> randomChanceItem;
    bool useForceSpawnItem = true;
    std::vector<Template> forceSpawnRandomItem;
    Template forceSpawnObj;
    engine::AudioClipRef sound;
    engine::Vec2 localOffset{0, 1};
    engine::Vec2 spawnForce{0, 3};

    void Reserve() override;
    void SpawnItem();
    static void Describe(engine::TypeBuilder& b);

private:
    void drop(const std::vector<Template>& list);
};

}  // namespace game
