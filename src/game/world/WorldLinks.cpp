#include "game/world/WorldLinks.hpp"

#include <string>

#include "engine/core/SceneObject.hpp"
#include "engine/physics/Collider.hpp"
#include "game/common/WarnOnce.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/ICanTakeDamage.hpp"
#include "game/player/Player.hpp"

namespace game::WorldLinks {

Player* levelPlayer() {
    const GameManager* level = GameManager::Instance.get();
    return level ? level->Player() : nullptr;
}

Player* playerOf(const engine::Collider& collider) { return collider.sceneObject().GetComponent<Player>(); }

bool godPassesObstacles(const Player& player) {
    // The character's choice of how god mode meets hazards comes with its health; until then god
    // mode passes through them, which is that choice's default.
    warnOnce("Player.godObstacles is not in this build; god mode passes through kill zones");
    return player.GodMode;
}

bool hasComponentNamed(const engine::SceneObject& object, std::string_view typeName) {
    for (const auto& c : object.components())
        if (!c->destroyed() && c->type().name == typeName) return true;
    return false;
}

bool hurt(engine::SceneObject& target, int damage, engine::Vec2 force, engine::SceneObject* instigator,
          engine::Vec3 hitPoint) {
    auto* receiver = target.GetComponent<ICanTakeDamage>();
    if (!receiver) return false;
    receiver->TakeDamage(damage, force, instigator, hitPoint);
    return true;
}

void showFloatingText(std::string_view text, engine::Vec2 position) {
    if (GameManager* level = need(GameManager::Instance, "GameManager"))
        level->ShowFloatingText(std::string(text), position, engine::Color::white());
}

}  // namespace game::WorldLinks
