/*
 * Switches one panel on and off for callers that reach it through the shared Instance, set in
 * Awake.
 */
#include "game/ui/NotEnoughCoins.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"

namespace game {

DUSK_COMPONENT(NotEnoughCoins);

void NotEnoughCoins::Describe(engine::TypeBuilder& b) {
    b.field("Panel", &NotEnoughCoins::Panel).op("ShowUp", &NotEnoughCoins::ShowUp).op("Close", &NotEnoughCoins::Close);
}

void NotEnoughCoins::Awake() { Instance = this; }

// Goes through Close, so a panel left visible in the scene is still hidden when play begins.
void NotEnoughCoins::Start() { Close(); }

void NotEnoughCoins::ShowUp() {
    if (engine::SceneObject* p = Panel.get()) p->SetActive(true);
}

void NotEnoughCoins::Close() {
    if (engine::SceneObject* p = Panel.get()) p->SetActive(false);
}

}  // namespace game
