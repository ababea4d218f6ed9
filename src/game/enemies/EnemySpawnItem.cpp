#include "game/enemies/EnemySpawnItem.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/pickups/ItemType.hpp"

namespace game {

DUSK_COMPONENT(EnemySpawnItem);

void EnemySpawnItem::Describe(engine::TypeBuilder& b) {
    b.field("useSpawn", &EnemySpawnItem::useSpawn)
        .field("spawnNumber", &EnemySpawnItem::spawnNumber)
        .field("chanceSpawn", &EnemySpawnItem::chanceSpawn)
        .field("randomChanceItem", &EnemySpawnItem::randomChanceItem)
        .field("useForceSpawnItem", &EnemySpawnItem::useForceSpawnItem)
        .field("forceSpawnRandomItem", &EnemySpawnItem::forceSpawnRandomItem)
        .field("forceSpawnObj", &EnemySpawnItem::forceSpawnObj)
        .field("sound", &EnemySpawnItem::sound)
        .field("localOffset", &EnemySpawnItem::localOffset)
        .field("spawnForce", &EnemySpawnItem::spawnForce)
        .op("SpawnItem", &EnemySpawnItem::SpawnItem);
}

// One entry of the list at random, thrown out from the drop point.
void EnemySpawnItem::drop(const std::vector<Template>& list) {
    const Template& pick = list[static_cast<size_t>(engine().random.below(static_cast<int>(list.size())))];
    const engine::SceneObject* source = pick.get();
    if (!source) return;
    engine::Vec3 at = transform().position() + engine::Vec3{localOffset.x, localOffset.y, 0};
    engine::SceneObject& item = engine().Instantiate(*source, at, engine::Quat::identity());
    if (auto* pickup = item.GetComponent<ItemType>()) pickup->Init(true, spawnForce);
}

void EnemySpawnItem::SpawnItem() {
    if (useSpawn) {
        for (int i = 0; i < spawnNumber; ++i)
            if (!randomChanceItem.empty() && chanceSpawn > engine().random.value()) drop(randomChanceItem);
    } else if (!useForceSpawnItem) {
        return;
    }
    if (useForceSpawnItem) {
        if (const engine::SceneObject* obj = forceSpawnObj.get())
            engine().Instantiate(*obj, transform().position() + engine::Vec3{localOffset.x, localOffset.y, 0},
                                 obj->transform().rotation());
        if (!forceSpawnRandomItem.empty()) drop(forceSpawnRandomItem);
    }
    SoundManager::PlaySfx(sound);
}

}  // namespace game
