/*
 * Pulls coins for a limited time by enabling a Star on those in reach, which then does the moving.
 * ActiveMagnet starts Work, whose isWorking flag gates the trigger handler.
 */
#include "game/pickups/Magnet.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "engine/physics/Collider.hpp"
#include "game/pickups/Star.hpp"

namespace game {

DUSK_COMPONENT(Magnet);

void Magnet::Describe(engine::TypeBuilder& b) { b.field("icon", &Magnet::icon); }

void Magnet::Awake() {
    Instance = this;
    showIcon(false);
}

void Magnet::ActiveMagnet(float timeUse) {
    // An earlier countdown left running would cut the new one short: renewed after 8 of 10
    // seconds, the magnet would stop 2 seconds later.
    StopAllRoutines();
    StartRoutine(Work(timeUse));
}

engine::Routine Magnet::Work(float timeUse) {
    showIcon(true);
    isWorking = true;
    co_await engine::WaitSeconds{timeUse};
    isWorking = false;
    showIcon(false);
}

void Magnet::showIcon(bool show) {
    if (auto* i = icon.get()) i->SetActive(show);
}

void Magnet::OnTriggerStay2D(engine::Collider& other) {
    if (!isWorking || !other.sceneObject().CompareTag("Coin")) return;
    engine::SceneObject& coin = other.sceneObject();
    // Reusing the Star keeps repeated calls for one coin from stacking pulls.
    if (auto* star = coin.GetComponent<Star>()) star->setEnabled(true);
    else coin.AddComponent<Star>();
}

}  // namespace game
