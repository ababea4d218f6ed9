/*
 * Holds a set of targets back until the character touches the trigger. Awake switches off their
 * game components and remembers them in behaviours; OnContactPlayer activates the targets,
 * switches those components on and sets isWorked so that later contacts do nothing.
 */
#include "game/world/TriggerObstacles.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/world/WorldLinks.hpp"

namespace game {

DUSK_COMPONENT(TriggerObstacles);

void TriggerObstacles::Describe(engine::TypeBuilder& b) {
    TriggerEvent::Describe(b);
    b.field("targets", &TriggerObstacles::targets).field("disableTargetOnStart", &TriggerObstacles::disableTargetOnStart);
}

void TriggerObstacles::Awake() {
    behaviours.clear();
    for (const auto& ref : targets) {
        engine::SceneObject* target = ref.get();
        if (!target) continue;
        // Only the game's behaviours wait: colliders and renderers keep what the target shows.
        for (const auto& c : target->components())
            if (!c->destroyed() && WorldLinks::isGameComponent(*c)) {
                c->setEnabled(false);
                // Components that were already off are collected as well, so the trigger switches
                // them on too.
                behaviours.emplace_back(c.get());
            }
        target->SetActive(!disableTargetOnStart);
    }
    isWorked = false;
}

void TriggerObstacles::OnContactPlayer() {
    if (isWorked) return;
    for (const auto& ref : targets)
        if (engine::SceneObject* target = ref.get()) target->SetActive(true);
    for (const auto& ref : behaviours)
        if (engine::Component* c = ref.get()) c->setEnabled(true);
    isWorked = true;
}

}  // namespace game
