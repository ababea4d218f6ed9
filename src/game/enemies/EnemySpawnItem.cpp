/*
 * Drops items at an offset from its object. Reserve asks the CloneStock for the copies, and
 * SpawnItem later takes them from it, through drop for the picks from a list. The random rolls and
 * the guaranteed drops have separate switches and can both run in one call.
 */
#include "game/common/CloneStock.hpp"
#include "game/enemies/EnemySpawnItem.hpp"

#include <algorithm>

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

// Any pick may come up on every roll: the stock holds as many of each as could drop.
void EnemySpawnItem::Reserve() {
    CloneStock& stock = CloneStock::of(engine());
    // With spawnNumber 3 and four templates this asks for 3 of each, 12 in all, because the same
    // pick may win all three rolls. A negative spawnNumber asks for none.
    for (const Template& item : randomChanceItem) stock.want(item, std::max(spawnNumber, 0), ItemType::PrepareDrop);
    for (const Template& item : forceSpawnRandomItem) stock.want(item, 1, ItemType::PrepareDrop);
    stock.want(forceSpawnObj, 1);
}

// One entry of the list at random, thrown out from the drop point.
void EnemySpawnItem::drop(const std::vector<Template>& list) {
    // The list must not be empty, as the index is drawn from its size; SpawnItem checks this
    // before both calls.
    const Template& pick = list[static_cast<size_t>(engine().random.below(static_cast<int>(list.size())))];
    engine::Vec3 at = transform().position() + engine::Vec3{localOffset.x, localOffset.y, 0};
    engine::SceneObject* item = CloneStock::of(engine()).take(pick, at, engine::Quat::identity());
    if (!item) return;
    if (auto* pickup = item->GetComponent<ItemType>()) pickup->Init(true, spawnForce);
}

void EnemySpawnItem::SpawnItem() {
    if (useSpawn) {
        // The rolls are independent: spawnNumber 4 at a chance of 0.5 may give from 0 to 4 items,
        // with repeats.
        for (int i = 0; i < spawnNumber; ++i)
            if (!randomChanceItem.empty() && chanceSpawn > engine().random.value()) drop(randomChanceItem);
    } else if (!useForceSpawnItem) {
        return;
    }
    if (useForceSpawnItem) {
        // The fixed object keeps its template's rotation and gets no throw, unlike the picks that
        // go through drop.
        if (const engine::SceneObject* obj = forceSpawnObj.get())
            CloneStock::of(engine()).take(forceSpawnObj, transform().position() + engine::Vec3{localOffset.x, localOffset.y, 0},
                                          obj->transform().rotation());
        if (!forceSpawnRandomItem.empty()) drop(forceSpawnRandomItem);
    }
    // Reached whenever either switch is on, even if no roll succeeded.
    SoundManager::PlaySfx(sound);
}

}  // namespace game
