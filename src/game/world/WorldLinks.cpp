/*
 * Small stateless helpers through which level objects reach the player, deal damage, place effects
 * and show or hide things. Most look something up and then act on it, and a failed lookup ends in
 * null, false or no action instead of an error.
 */
#include "game/common/CloneStock.hpp"
#include "game/world/WorldLinks.hpp"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/ScratchList.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Drawable.hpp"
#include "game/common/SpawnSystemHelper.hpp"
#include "game/common/WarnOnce.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/ICanTakeDamage.hpp"
#include "game/player/Player.hpp"
#include "game/ui/FloatingTextManager.hpp"

namespace game::WorldLinks {

Player* levelPlayer() {
    const GameManager* level = GameManager::Instance.get();
    return level ? level->Player() : nullptr;
}

Player* playerOf(const engine::Collider& collider) { return collider.sceneObject().GetComponent<Player>(); }

// Both conditions are needed: god mode with another obstacle setting does not pass.
bool godPassesObstacles(const Player& player) {
    return player.GodMode && player.godObstacles == Player::GodObstacles::Through;
}

// True means a receiver was found and called, not that it lost any health.
bool hurt(engine::SceneObject& target, int damage, engine::Vec2 force, engine::SceneObject* instigator,
          engine::Vec3 hitPoint) {
    auto* receiver = target.GetComponent<ICanTakeDamage>();
    if (!receiver) return false;
    receiver->TakeDamage(damage, force, instigator, hitPoint);
    return true;
}

bool isGameComponent(const engine::Component& component) {
    int status = 0;
    // The demangled name is allocated with malloc, so the pointer must release it with std::free,
    // not delete.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(component.type().type.name(), nullptr, nullptr, &status),
                                                std::free);
    // The status is tested first because the name is null when demangling fails, and a string_view
    // must not be built from null. A type such as game::Block passes, one in engine:: does not.
    return status == 0 && std::string_view(name.get()).starts_with("game::");
}

void placeClone(const engine::Ref<engine::SceneObject>& effect, engine::Vec3 position) {
    if (const engine::SceneObject* source = effect.get())
        CloneStock::of(source->engine()).take(effect, position, engine::Quat::identity());
}

void placePooled(const engine::Ref<engine::SceneObject>& effect, engine::Vec3 position) {
    if (!effect) return;
    // The pool may hand back nothing, in which case no effect is placed.
    if (auto* fx = SpawnSystemHelper::GetNextObject(effect, true).get()) fx->transform().setPosition(position);
}

namespace {

// Listed first, since a collider's exit callbacks may hide or show another object meanwhile.
template <class T>
void enableInChildren(engine::SceneObject& object, bool enabled) {
    // The list holds raw pointers that are used only within this call.
    engine::ScratchList<T*> list;
    object.GetComponentsInChildren(*list, true);
    for (T* c : *list) c->setEnabled(enabled);
}

}  // namespace

void setPresent(engine::SceneObject& object, bool present) {
    enableInChildren<engine::Collider>(object, present);
    enableInChildren<engine::Drawable>(object, present);
}

void showFloatingText(std::string_view text, engine::Vec2 position) {
    if (FloatingTextManager* texts = need(FloatingTextManager::Instance, "FloatingTextManager"))
        texts->ShowText({std::string(text)}, position);
}

}  // namespace game::WorldLinks
