/*
 * Switches watched objects on and off by their distance to the player. Start turns the object list
 * into watch entries, IPlay starts a repeating check over them, and IGameOver stops it, leaving
 * every object as the last check left it. The asleep flag of each entry carries the memory from
 * one check to the next.
 */
#include "game/common/SetActiveObjInRange.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/core/GameManager.hpp"
#include "game/player/Player.hpp"

namespace game {

DUSK_COMPONENT(SetActiveObjInRange);

namespace {

constexpr float kCheckRate = 0.3f;

void addActiveDescendants(const engine::SceneObject& parent, std::vector<engine::Ref<engine::SceneObject>>& out) {
    for (engine::SceneObject* child : parent.transform().children()) {
        // An inactive child is skipped with its whole subtree, so active objects below it are not
        // watched either.
        if (!child->activeSelf()) continue;
        out.emplace_back(child);
        addActiveDescendants(*child, out);
    }
}

}  // namespace

// The watch entries are left out on purpose: Start builds them anew from the object list, with
// nothing asleep.
SetActiveObjInRange::SetActiveObjInRange(const SetActiveObjInRange& other)
    : engine::Component(other), IListener(other), distanceActiveContainer(other.distanceActiveContainer), objects(other.objects) {}

void SetActiveObjInRange::Describe(engine::TypeBuilder& b) {
    b.field("distanceActiveContainer", &SetActiveObjInRange::distanceActiveContainer)
        .field("objects", &SetActiveObjInRange::objects)
        .op("CheckDistance", &SetActiveObjInRange::CheckDistance);
}

void SetActiveObjInRange::Start() {
    if (objects.empty()) addActiveDescendants(sceneObject(), objects);
    watched_.clear();
    watched_.reserve(objects.size());
    for (const auto& o : objects) watched_.push_back({o, false});
}

void SetActiveObjInRange::IPlay() {
    // Dropping an earlier repeat first keeps a second IPlay from running two checks side by side.
    CancelInvoke("CheckDistance");
    CheckDistance();
    InvokeRepeating("CheckDistance", kCheckRate, kCheckRate);
}

void SetActiveObjInRange::IGameOver() { CancelInvoke(); }

void SetActiveObjInRange::CheckDistance() {
    const GameManager* game = GameManager::Instance.get();
    if (!game || game->State() != GameState::Playing) return;
    const Player* player = game->Player();
    if (!player) return;
    const engine::Vec2 at = player->transform().position().xy();
    const float range2 = distanceActiveContainer * distanceActiveContainer;
    for (Watched& w : watched_) {
        engine::SceneObject* o = w.object.get();
        if (!o) continue;
        const engine::Vec2 d = o->transform().position().xy() - at;
        // Squared lengths avoid a square root. The limit itself counts as out of range: at range
        // 20, an offset of (12, 16) gives 144 + 256 = 400, which is not below 400.
        const bool near = d.x * d.x + d.y * d.y < range2;
        if (near && w.asleep) {
            w.asleep = false;
            o->SetActive(true);
        } else if (!near && o->activeSelf()) {
            w.asleep = true;
            o->SetActive(false);
        }
    }
}

}  // namespace game
