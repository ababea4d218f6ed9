/*
 * Runs a pickup from its appearance to its collection. Awake readies a coin's Star, then Start
 * launches Appear, which opens a placed item at once or throws a dropped one and opens it later
 * through allowCollect. Collect is refused until then, and isCollected makes it pay out once. Init
 * has to come before Start, because Appear reads gravity and forceSpawn as it runs.
 */
#include "game/pickups/ItemType.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Body.hpp"
#include "engine/physics/Collider.hpp"
#include "game/audio/SoundManager.hpp"
#include "game/common/SpawnSystemHelper.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GlobalValue.hpp"
#include "game/pickups/Star.hpp"
#include "game/player/Player.hpp"

namespace game {

DUSK_COMPONENT(ItemType);

void ItemType::Describe(engine::TypeBuilder& b) {
    b.field("itemType", &ItemType::itemType)
        .field("amount", &ItemType::amount)
        .field("soundVol", &ItemType::soundVol)
        .field("sound", &ItemType::sound)
        .field("gravity", &ItemType::gravity)
        .field("timeLiveAfterSpawned", &ItemType::timeLiveAfterSpawned)
        .field("forceSpawn", &ItemType::forceSpawn)
        .field("effect", &ItemType::effect).pooled()
        .op("Collect", &ItemType::Collect);
}

void ItemType::Init(bool useGravity, engine::Vec2 pushForce) {
    gravity = useGravity;
    // A zero push keeps the forceSpawn already set, so a caller can turn gravity on without
    // choosing a throw.
    if (!(pushForce == engine::Vec2{})) forceSpawn = pushForce;
}

void ItemType::PrepareDrop(engine::SceneObject& item) {
    if (!item.GetComponent<ItemType>()) return;
    if (!item.GetComponent<engine::Body>()) item.AddComponent<engine::Body>();
    prepareStar(item);
}

void ItemType::prepareStar(engine::SceneObject& item) {
    if (!item.CompareTag("Coin") || item.GetComponent<Star>()) return;
    // Magnet finds this disabled Star on the coin and enables it instead of adding its own.
    if (auto* star = item.AddComponent<Star>()) star->setEnabled(false);
}

void ItemType::Awake() { prepareStar(sceneObject()); }

void ItemType::Start() { StartRoutine(Appear()); }

engine::Routine ItemType::Appear() {
    auto* collider = GetComponent<engine::Collider>();
    if (!gravity) {
        if (collider) collider->isTrigger = true;
        allowCollect = true;
        co_return;
    }
    auto* body = GetComponent<engine::Body>();
    if (!body) body = sceneObject().AddComponent<engine::Body>();
    // Held as a Ref because the body may be gone by a later frame; the wait for the fall then
    // ends.
    engine::Ref<engine::Body> rig = body;
    if (body) {
        body->bodyType = engine::BodyType::Dynamic;
        body->gravityScale = 1;
        body->freezeRotation = true;
        // The sideways speed is random and the upward one fixed: the default (-5, 5) gives x
        // between -5 and 5, and y = 5.
        body->setVelocity({engine().random.range(-forceSpawn.x, forceSpawn.x), forceSpawn.y});
    }
    if (collider) collider->isTrigger = false;
    // Keeps a drop uncollectable for its first 0.1 seconds, even if it is not rising.
    co_await engine::WaitSeconds{0.1f};
    while (rig && rig->velocity().y > 0) co_await engine::NextFrame{};
    allowCollect = true;
    // The lifetime counts from the moment the item becomes collectable, not from the throw.
    co_await engine::WaitSeconds{timeLiveAfterSpawned};
    engine().Destroy(&sceneObject());
}

void ItemType::Collect() {
    if (!allowCollect || isCollected) return;
    isCollected = true;
    GameManager* level = GameManager::Instance.get();
    game::Player* player = level ? level->Player() : nullptr;
    switch (itemType) {
    case Type::coin: GlobalValue::SavedCoins(engine::math::saturatingAdd(GlobalValue::SavedCoins(), amount)); break;
    case Type::dart:
        if (level) level->AddBullet(amount);
        break;
    case Type::hearth:
        // Healing stops at the maximum: 95 plus 10 with maxHealth 100 ends at 100.
        if (player) player->Health = std::min(engine::math::saturatingAdd(player->Health, amount), player->maxHealth);
        break;
    case Type::tripleDart:
        if (player) player->SetTripleDarts();
        break;
    }
    SoundManager::PlaySfx(sound, soundVol);
    if (effect) {
        if (auto* fx = SpawnSystemHelper::GetNextObject(effect, true).get()) fx->transform().setPosition(transform().position());
    }
    engine().Destroy(&sceneObject());
}

}  // namespace game
